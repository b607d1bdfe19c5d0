#pragma once
#include "engine/input/ScreenOrientation.h"

namespace engine {

// The screen the game is shown on, in pixels.
class Screen {
public:
    static int width();
    static int height();
    static ScreenOrientation orientation();
};

}  // namespace engine
