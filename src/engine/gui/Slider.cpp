/*
 * Maps a value in a configurable range to the anchors of a fill and a handle, and pointer
 * positions back to a value. Both setters pass through Clamped before storing, and the visuals are
 * updated before listeners run, so a listener sees the new state.
 */
#include "engine/gui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine::gui {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Field("interactable", &Slider::interactable);
    t.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    t.Op("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
    // The limits may be given in descending order, which makes the slider run backwards; clamping
    // needs them sorted.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = math::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return math::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamped(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float next = Clamped(v);
    // Compares the clamped and rounded value, so small drags within one whole number do not
    // notify.
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    onValueChanged.Invoke();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (Rect* f = fillRect.Get()) slide::SetSpan(*f, direction, 0.0f, t);
    // Both ends at t make the handle's anchors a point along the track, so its own `size` sets its
    // length there.
    if (Rect* h = handleRect.Get()) slide::SetSpan(*h, direction, t, t);
}

void Slider::FollowPointer(Vec2 p) {
    if (!interactable) return;
    const Rect* track = slide::Track(handleRect.Get(), *this);
    if (!track) return;
    float t = slide::Fraction(track->screenRect(), p, direction);
    // With limits 0 and 10, t = 0.37 gives 3.7, which Clamped turns into 4 when wholeNumbers is
    // set.
    SetValue(minValue + (maxValue - minValue) * t);
}

ZV_COMPONENT(Slider, Component)

}  // namespace engine::gui
