#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game reads it. Positions are screen pixels with the origin at
// the bottom left and y up, like every pointer position the game sees.
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};  // motion since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
