#pragma once
// Presses on things in the 3D view. A press that no GUI object takes, or one that lands on a
// receiver passing presses to the world (the full-screen look area), is also cast as a ray from
// the drawing camera through the pointer; the nearest solid collider it meets, on a layer the
// camera draws and not on "IgnoreRaycast", gets the press, and its receiver keeps the pointer
// until it is released, wherever it moves.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::gui {

class WorldPointer {
public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    // The object with a press receiver hit through a screen point (pixels, y up), or null.
    static SceneObject* Pick(Vec2 screenPoint);
};

}  // namespace engine::gui
