/*
 * Holds a mesh as vertices and a flat list of index triples, and describes it to the physics
 * scene. Each setter checks its own list only, since the two are set separately and may disagree
 * in between; Problem checks them against each other.
 */
#include "engine/physics/MeshCollider.h"

#include <stdexcept>

#include "engine/physics/ShapeDesc.h"

namespace engine {

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    // A mesh needs one triangle at least: an empty one would stand in the scene and stop nothing.
    t.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices)
        .Required()
        .MinCount(3)
        .Unit("m");
    t.Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles)
        .Required()
        .MinCount(3)
        .Min(0);
}

void MeshCollider::SetVertices(const std::vector<Vec3>& vertices) {
    for (const Vec3& v : vertices)
        if (!math::IsFinite(v)) throw std::invalid_argument("a mesh vertex is not a finite number");
    _vertices = vertices;
    ShapeChanged();
}

void MeshCollider::SetTriangles(const std::vector<int>& triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("triangles take three vertex indices each, not " +
                                    std::to_string(triangles.size()));
    for (int i : triangles)
        if (i < 0)
            throw std::invalid_argument("a vertex index cannot be negative (" + std::to_string(i) + ")");
    _triangles = triangles;
    ShapeChanged();
}

// Returns an empty string when the mesh can be used, otherwise the first fault found. With 4
// vertices the valid indices are 0 to 3, so index 4 is reported. The cast to size_t loses nothing
// because SetTriangles refuses negative indices.
std::string MeshCollider::Problem() const {
    if (_triangles.empty()) return "the mesh has no triangles";
    for (int i : _triangles)
        if (static_cast<size_t>(i) >= _vertices.size())
            return "vertex index " + std::to_string(i) + " is past the " + std::to_string(_vertices.size()) +
                   " vertices";
    return "";
}

void MeshCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeDesc::Kind::Mesh;
    out.center = center();
    // These are pointers to the collider's own lists, not copies: the description must not outlive
    // the collider, and a later setter call changes what it points to.
    out.vertices = &_vertices;
    out.triangles = &_triangles;
}

ZV_COMPONENT(MeshCollider, Collider)

}  // namespace engine
