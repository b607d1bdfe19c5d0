#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/input/Touch.h"

// The look area: while pressed, `touchDist` is the pressing pointer's motion since the last
// frame, in screen pixels, times `speed`.
class FixedTouchField : public engine::Component, public engine::gui::PointerReceiver {
public:
    static void Reflect(engine::TypeBuilder<FixedTouchField>& t);

    engine::Vec2 touchDist{0};
    engine::Vec2 pointerOld{0};
    bool pressed = false;
    engine::Touch currentTouch;

    float GetSpeed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }

    uint32_t pointerEvents() const override { return DOWN | UP; }
    bool passesPressToWorld() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void Update() override;

protected:
    int pointerId = 0;  // negative: a mouse pointer; zero and up: a finger

private:
    float speed = 1.0f;
};
