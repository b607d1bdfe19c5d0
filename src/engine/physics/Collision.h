#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // points from the other collider towards this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision-enter hook is told, from the side of the object receiving it.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidbody = nullptr;  // the other collider's body, if any
    Vec3 relativeVelocity{0};        // the other side's velocity minus this side's, at impact
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    SceneObject* gameObject() const;  // of the other collider
};

}  // namespace engine
