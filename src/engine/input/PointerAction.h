#pragma once
// The pointer stream of one frame, in the order things happened, for the GUI event system: a
// finger that goes down and up within one frame still presses and releases. Pointer ids:
// fingers 0 and up, the left mouse button -1.
#include "engine/core/Math.h"

namespace engine {

struct PointerAction {
    enum class Kind { Press, Move, Release, Lost };
    Kind kind = Kind::Press;
    int pointerId = 0;
    Vec2 position{0};
};

inline constexpr int MOUSE_POINTER_ID = -1;

}  // namespace engine
