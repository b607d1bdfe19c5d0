#pragma once
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"

namespace engine::gui {

// Runs a scene-set action list for each pointer event its object receives. It takes every
// kind of pointer event, so nothing under it gets them.
class EventTrigger : public Component, public PointerReceiver {
public:
    static void Reflect(TypeBuilder<EventTrigger>& t);

    ActionList pointerDown;
    ActionList pointerUp;
    ActionList pointerClick;
    ActionList drag;

    uint32_t pointerEvents() const override { return ALL; }
    void OnPointerDown(const PointerEvent&) override { pointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { pointerUp.Invoke(); }
    void OnPointerClick(const PointerEvent&) override { pointerClick.Invoke(); }
    void OnPointerDrag(const PointerEvent&) override { drag.Invoke(); }
};

}  // namespace engine::gui
