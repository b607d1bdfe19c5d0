#pragma once
// Triangles on the CPU: what primitives and mesh files produce and the renderer uploads.
// Triangles wind so that (b - a) × (c - a) points out of the surface.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};
    // Every edge is met by a triangle on each side, wound against it: the mesh has no hole, so
    // its faces turned away from a viewer hide nothing that its front faces do not.
    bool closed = false;

    // Sets the bounds and whether it is closed, and turns every triangle whose winding disagrees
    // with its normals.
    void Finish();
    Vec3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    float boundsRadius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
    // The world box around the bounds placed by `m`: its centre and half size.
    void WorldBox(const Mat4& m, Vec3& centre, Vec3& extent) const {
        centre = Vec3(m * Vec4(boundsCenter(), 1.0f));
        extent = math::BoxExtent(m, (boundsMax - boundsMin) * 0.5f);
    }

private:
    bool IsClosed() const;
};

}  // namespace engine
