#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static scenery made of triangles: `triangles` holds three vertex indices per triangle, and a
// triangle faces the side its normal (b - a) x (c - a) points to. Rays hit only front faces.
// A mesh never becomes part of a rigid body: under one it stays a collider of its own that
// follows its transform.
class MeshCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);

    const std::vector<Vec3>& vertices() const { return _vertices; }
    void SetVertices(const std::vector<Vec3>& vertices);
    const std::vector<int>& triangles() const { return _triangles; }
    void SetTriangles(const std::vector<int>& triangles);  // a multiple of three, none negative

    // Empty when the mesh can be built, else why not (an index past the vertices, no triangles).
    std::string Problem() const;

    void DescribeShape(ShapeDesc& out) const override;

private:
    std::vector<Vec3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace engine
