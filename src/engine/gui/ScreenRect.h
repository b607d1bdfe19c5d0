#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine::gui {

// An axis-aligned rectangle; screen rects are in pixels with the origin bottom left, y up.
struct ScreenRect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    ScreenRect Intersect(const ScreenRect& o) const {
        ScreenRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

}  // namespace engine::gui
