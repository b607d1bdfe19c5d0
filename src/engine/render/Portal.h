#pragma once
// An opening between two rooms, or between a room and the outside: a doorway, a window, a
// stairwell. A rectangle `size` wide (x) and high (y) in its object's x-y plane, centred on the
// object and seen through along its z axis. The rooms on its two sides are the ones its centre
// lies in when stepped a little along z either way, so it sits in the wall's plane.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Portal final : public Component {
public:
    static void Reflect(TypeBuilder<Portal>& t);

    Vec2 size{1.0f, 2.1f};

    // The rectangle's corners in the world, in order round it.
    void WorldCorners(Vec3 out[4]) const;

    static const std::vector<Portal*>& allPortals();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
