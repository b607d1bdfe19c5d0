#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

class PadLockUI;

// One digit wheel of the padlock panel: a click turns it on by one (9 comes round to 0) and
// tests the code.
class PackLockButton final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PackLockButton>& t);

    int currentNumber = 0;
    engine::Ref<engine::gui::Text> buttonText;

    void Start() override;

private:
    void OnButtonClick();

    engine::Ref<engine::gui::Button> _button;
    engine::Ref<PadLockUI> _padLock;
};
