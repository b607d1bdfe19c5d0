#pragma once
// Marks a component that takes pointer events. The event system sends each kind of event to the
// nearest object, from the hit graphic upwards, that has an enabled receiver asking for it;
// every such receiver on that object gets the component hook.
#include <cstdint>

namespace engine::gui {

class PointerReceiver {
public:
    enum : uint32_t { DOWN = 1, UP = 2, CLICK = 4, DRAG = 8, ALL = 15 };
    virtual ~PointerReceiver() = default;
    virtual uint32_t pointerEvents() const = 0;
    // True for a receiver over the 3D view (the look area): its presses also reach the world.
    virtual bool passesPressToWorld() const { return false; }
};

}  // namespace engine::gui
