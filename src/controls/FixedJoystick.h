#pragma once
#include "controls/Joystick.h"

// The movement stick. It also chooses walking or running by how far the finger is from the
// stick's centre, in screen pixels, whatever the stick's size.
//
// The controls are drawn in screen space, where a rectangle's screen point is its own pivot in
// pixels: the centre is taken from the background directly, with no camera.
class FixedJoystick : public Joystick {
public:
    static void Reflect(engine::TypeBuilder<FixedJoystick>& t);

    static constexpr float RUN_DISTANCE = 95.0f;  // pixels from the centre: closer walks

    engine::Vec2 joystickPosition{0};
    bool isWalking = false;

    void Start() override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    engine::gui::Rect& Background() const;
};
