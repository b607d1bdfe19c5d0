#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Text.h"

// The on-screen count of collectibles found, "3/8", and its twin on the win screen. Both show
// the mode's icon: a skull in Skull mode, a chicken in Chicken mode. The scene's text stands
// until the first find.
class SkullsBag final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SkullsBag>& t);

    int found = 0;
    int total = 8;
    engine::Ref<engine::gui::Text> skullCounter;
    engine::Ref<engine::gui::Image> imageComponent;
    engine::Ref<engine::SceneObject> endGameCounter;
    engine::gui::Sprite skullIcon;
    engine::gui::Sprite chickenIcon;

    void Start() override;
    void FoundSkull();
    void UpdateBagText();

private:
    engine::Ref<engine::gui::Image> _endGameImage;
};
