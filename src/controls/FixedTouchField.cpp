/*
 * Turns a press on the look area into motion for others to poll. The press stores its pointer and
 * start point, Update measures the move since the stored point and then moves that point on, and
 * the release zeroes the result.
 */
#include "controls/FixedTouchField.h"

#include "engine/gui/PointerEvent.h"
#include "engine/input/Input.h"

void FixedTouchField::Reflect(engine::TypeBuilder<FixedTouchField>& t) {
    t.State("touchDist", &FixedTouchField::touchDist);
    t.State("pointerOld", &FixedTouchField::pointerOld);
    t.State("pressed", &FixedTouchField::pressed);
    t.State("pointerId", &FixedTouchField::pointerId);
    t.Property("speed", &FixedTouchField::GetSpeed, &FixedTouchField::SetSpeed).Min(0);
    t.Op("SetSpeed", &FixedTouchField::SetSpeed);
}

void FixedTouchField::OnPointerDown(const engine::PointerEvent& e) {
    pressed = true;
    pointerId = e.pointerId;
    // Starting at the press point keeps the gap since an earlier press out of the first delta.
    pointerOld = e.position;
}

void FixedTouchField::OnPointerUp(const engine::PointerEvent&) {
    pressed = false;
    touchDist = engine::Vec2(0);
}

void FixedTouchField::Update() {
    if (!pressed) {
        touchDist = engine::Vec2(0);
        return;
    }
    if (pointerId >= 0) {
        // A finger that vanished leaves currentTouch as it was: the delta drops to zero.
        for (const engine::Touch& t : engine::Input::touches())
            if (t.fingerId == pointerId) currentTouch = t;
        // At speed 0.5, a move from x 100 to 110 gives 5, and the next frame measures from 110.
        touchDist = (currentTouch.position - pointerOld) * speed;
        pointerOld = currentTouch.position;
    } else {
        engine::Vec2 mouse = engine::Input::mousePosition();
        touchDist = (mouse - pointerOld) * speed;
        pointerOld = mouse;
    }
}

ZV_COMPONENT(FixedTouchField, engine::Component)
