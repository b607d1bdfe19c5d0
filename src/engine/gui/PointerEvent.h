#pragma once
// What a component's pointer hooks receive. Positions are screen pixels, origin bottom left,
// y up. Pointer ids: fingers 0 and up, the left mouse button -1.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 delta{0};          // motion since this pointer's previous event
    Vec2 pressPosition{0};  // where the pointer went down
};

}  // namespace engine
