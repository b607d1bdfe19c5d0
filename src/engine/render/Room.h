#pragma once
// A room of an indoor scene, for what a frame draws: a box (`center` and `size` in its object's
// frame, its faces within or on the room's walls). A frame draws the room the camera stands in
// and the rooms its openings (Portal) show; renderers and lights that touch no room belong to
// the outside, which shows only through openings to it or when the camera stands outside.
// A scene without rooms draws everything in view.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Room final : public Component {
public:
    static void Reflect(TypeBuilder<Room>& t);

    Vec3 center{0};
    Vec3 size{4, 2.7f, 4};

    // The world box around it.
    void WorldBounds(Vec3& lo, Vec3& hi) const;

    static const std::vector<Room*>& allRooms();
    // Bumped whenever a room or an opening is enabled or disabled.
    static uint64_t layoutGeneration();
    static void BumpLayout();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
