#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Collider;

// The triangles a navigation mesh is baked from, in world space, wound so that a surface facing
// up has the normal (b - a) x (c - a) pointing up.
class NavGeometry {
public:
    void Clear();
    // Every static collider of the scene: active and enabled, solid, not on a dynamic rigid body,
    // not the collider of a walker (a character mover, or an object that carries a NavAgent), and
    // not on a layer of ignoreLayerMask.
    // `asAuthored`: objects count as active by their own flags and their parents', for a scene
    // that is checked without being brought to life.
    void AddScene(const Scene& scene, uint32_t ignoreLayerMask = 0, bool asAuthored = false);
    // A collider's shape as its transform places it; spheres and capsules as their boxes.
    void AddCollider(const Collider& collider);
    void AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& halfExtents);
    void AddMesh(const Mat4& toWorld, const std::vector<Vec3>& vertices, const std::vector<int>& triangles);

    // A box is solid all through, not only its faces: the floor inside a closed box is no place
    // to walk. Kept beside its triangles so the bake can fill its inside.
    struct Solid {
        Mat4 toLocal;  // world to the box's frame
        Vec3 center, halfExtents;
        Vec3 min, max;  // world bounds
    };
    const std::vector<Solid>& solids() const { return _solids; }
    // The heights at which the vertical line through (x, z) enters and leaves the solid.
    static bool Span(const Solid& solid, float x, float z, float& bottom, float& top);

    const std::vector<float>& vertices() const { return _vertices; }  // x, y, z per vertex
    const std::vector<int>& triangles() const { return _triangles; }  // three indices a triangle
    int vertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }

private:
    int AddVertex(const Vec3& v);
    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<Solid> _solids;
};

}  // namespace engine
