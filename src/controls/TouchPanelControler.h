#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class FixedButton;
class FixedJoystick;
class FixedTouchField;

// A direct wiring of a stick, a jump button and a look area into the first-person controller
// on its own object. It is the only thing that makes the player jump.
class TouchPanelControler : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TouchPanelControler>& t);

    engine::Ref<FixedJoystick> moveJoystick;
    engine::Ref<FixedButton> jumpButton;
    engine::Ref<FixedTouchField> touchField;

    void Update() override;
};
