#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class FixedTouchField;

// Turns its own object about the vertical axis by the look area's delta, one degree per pixel:
// the view from a hiding spot, yaw only.
class HiddenControls : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HiddenControls>& t);

    engine::Ref<engine::SceneObject> mobileControlsUI;
    engine::Ref<FixedTouchField> touchField;
    engine::Quat m_CharacterTargetRot{1, 0, 0, 0};
    engine::Vec2 cameraRotation{0};

    void OnEnable() override;
    void Update() override;
};
