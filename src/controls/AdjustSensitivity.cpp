/*
 * Passes a slider's value on to a touch field as its speed. At creation the flow runs the other
 * way: the field's current speed fills sliderValue, and from then on OnValueChanged overwrites
 * both.
 */
#include "controls/AdjustSensitivity.h"

#include <stdexcept>

#include "controls/FixedTouchField.h"
#include "engine/gui/Slider.h"

void AdjustSensitivity::Reflect(engine::TypeBuilder<AdjustSensitivity>& t) {
    t.Field("CameraRotation", &AdjustSensitivity::CameraRotation);
    t.State("sliderValue", &AdjustSensitivity::sliderValue);
    t.Op("OnValueChanged", &AdjustSensitivity::OnValueChanged);
}

FixedTouchField& AdjustSensitivity::TouchField() const {
    engine::SceneObject* o = CameraRotation.Get();
    FixedTouchField* f = o ? o->GetComponent<FixedTouchField>() : nullptr;
    // An empty reference and an object without the component end in the same exception, so callers
    // can use the result unchecked.
    if (!f) throw std::logic_error("CameraRotation carries no FixedTouchField");
    return *f;
}

// The slider keeps the position the scene gave it.
void AdjustSensitivity::OnCreate() {
    sliderValue = TouchField().GetSpeed();
}

void AdjustSensitivity::OnValueChanged() {
    auto* slider = GetComponent<engine::gui::Slider>();
    if (!slider) throw std::logic_error("AdjustSensitivity has no Slider on its object");
    sliderValue = slider->value();
    TouchField().SetSpeed(sliderValue);
}

ZV_COMPONENT(AdjustSensitivity, engine::Component)
