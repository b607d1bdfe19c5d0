#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class FixedTouchField;

// The sensitivity slider's handler: the slider on its own object sets the look area's speed.
class AdjustSensitivity : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AdjustSensitivity>& t);

    engine::Ref<engine::SceneObject> CameraRotation;  // carries the look area
    float sliderValue = 0;

    void OnCreate() override;
    void OnValueChanged();

private:
    FixedTouchField& TouchField() const;
};
