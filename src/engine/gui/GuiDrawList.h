#pragma once
// What the GUI hands to the renderer each frame: textured quads in screen pixels (origin top
// left, y down), back to front. The GUI fills it; the renderer only draws it.
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace engine {

struct GuiQuad {
    Vec2 min;  // top-left corner, pixels
    Vec2 max;  // bottom-right corner, pixels
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Color color;
    const Image* texture = nullptr;  // null draws a plain colour
};

struct GuiDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<GuiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
