/*
 * Holds a clamped value and handle size and turns them into the handle's anchors. A pointer press
 * or drag is converted to a fraction of the track and goes through SetValue, which notifies
 * listeners; ScrollView and scene loading use the silent setter instead.
 */
#include "engine/gui/Scrollbar.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine::gui {

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
    t.Field("handleRect", &Scrollbar::handleRect);
    t.Field("direction", &Scrollbar::direction);
    t.Field("onValueChanged", &Scrollbar::onValueChanged);
    t.Field("interactable", &Scrollbar::interactable);
    t.Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
    t.Property("size", &Scrollbar::size, &Scrollbar::SetSize);
    t.Op("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    _value = std::isnan(v) ? 0.0f : math::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    float before = _value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so dragging on past the end of the track does not notify again.
    if (_value != before) onValueChanged.Invoke();
}

void Scrollbar::SetSize(float s) {
    _size = std::isnan(s) ? 1.0f : math::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    Rect* h = handleRect.Get();
    if (!h) return;
    // The handle's start travels only the part it leaves free: value 1 with size 0.2 spans 0.8 to
    // 1.
    float from = _value * (1.0f - _size);
    slide::SetSpan(*h, direction, from, from + _size);
}

void Scrollbar::FollowPointer(Vec2 p) {
    if (!interactable) return;
    const Rect* track = slide::Track(handleRect.Get(), *this);
    if (!track) return;
    ScreenRect r = track->screenRect();
    float handle = r.size()[slide::Axis(direction)] * _size;
    SetValue(slide::Fraction(r, p, direction, handle));
}

ZV_COMPONENT(Scrollbar, Component)

}  // namespace engine::gui
