#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/gui/Rect.h"

// The base of the on-screen sticks: a knob (`handle`) over a base (`background`), giving
// `inputVector` with each component in -1..1 and a length of at most 1.
class Joystick : public engine::Component, public engine::gui::PointerReceiver {
public:
    static void Reflect(engine::TypeBuilder<Joystick>& t);

    float handleLimit = 1.0f;  // knob travel, as a fraction of the base's half-width
    engine::Vec2 inputVector{0};
    engine::Ref<engine::gui::Rect> background;
    engine::Ref<engine::gui::Rect> handle;

    float Horizontal() const { return inputVector.x; }
    float Vertical() const { return inputVector.y; }

    virtual void OnDrag(const engine::PointerEvent&) {}

    uint32_t pointerEvents() const override { return DOWN | UP | DRAG; }
    void OnPointerDrag(const engine::PointerEvent& e) final { OnDrag(e); }
};
