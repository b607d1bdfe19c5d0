#pragma once
// What a collider's shape is, in its object's local frame before scaling. The physics scene
// turns it into a Bullet shape; colliders never see Bullet.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShapeDesc {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0};
    Vec3 halfExtents{0.5f};                       // box
    float radius = 0.5f;                          // sphere, capsule
    float height = 2.0f;                          // capsule, end to end
    int axis = 1;                                 // capsule: 0 x, 1 y, 2 z
    bool scaled = true;                           // the object's scale applies (not for the character mover)
    const std::vector<Vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;  // mesh, three indices a triangle
};

}  // namespace engine
