#include "controls/FixedJoystick.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/gui/PointerEvent.h"

void FixedJoystick::Reflect(engine::TypeBuilder<FixedJoystick>& t) {
    t.State("joystickPosition", &FixedJoystick::joystickPosition);
    t.State("isWalking", &FixedJoystick::isWalking);
}

engine::gui::Rect& FixedJoystick::Background() const {
    engine::gui::Rect* b = background.Get();
    if (!b) throw std::logic_error("FixedJoystick has no background");
    return *b;
}

void FixedJoystick::Start() {
    joystickPosition = Background().screenPosition();
}

void FixedJoystick::OnPointerDown(const engine::PointerEvent& e) {
    // The centre read at start goes stale when the window is resized or turned: take it again
    // at every press, so a drag always measures from where the stick is drawn.
    joystickPosition = Background().screenPosition();
    OnDrag(e);
}

void FixedJoystick::OnDrag(const engine::PointerEvent& e) {
    engine::gui::Rect& bg = Background();
    engine::Vec2 direction = e.position - joystickPosition;
    const float width = bg.width();
    // Pointer positions are pixels: measure the base in pixels too, so the stick reaches full
    // deflection at its rim on any screen.
    const float radius = width * bg.scaleFactor() * 0.5f;
    const float length = glm::length(direction);
    if (length > radius)
        inputVector = direction / length;
    else
        inputVector = radius > 0 ? direction / radius : engine::Vec2(0);
    if (engine::gui::Rect* h = handle.Get()) h->position = inputVector * width / 2.0f * handleLimit;
    isWalking = length < RUN_DISTANCE;
}

void FixedJoystick::OnPointerUp(const engine::PointerEvent&) {
    inputVector = engine::Vec2(0);
    if (engine::gui::Rect* h = handle.Get()) h->position = engine::Vec2(0);
}

ZV_COMPONENT(FixedJoystick, Joystick)
