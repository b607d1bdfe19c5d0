/*
 * Completes a mesh whose vertices and indices have been filled in. Finish computes the bounds,
 * then corrects the winding, and only then tests for closedness, because IsClosed compares the
 * directions in which triangles run along their edges.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

void MeshData::Finish() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + 1]];
        const MeshVertex& c = vertices[indices[i + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses a triangle. Corners (0,0,0), (1,0,0), (0,1,0) give a face
        // of (0,0,1); with normals of (0,0,-1) the dot product is -3, so it is turned.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
    closed = IsClosed();
}

bool MeshData::IsClosed() const {
    // The smallest closed solid, a tetrahedron, has four triangles, or 12 indices.
    if (indices.size() < 12) return false;
    // Corners are matched by where they are, to a tenth of a millimetre: a seam of the texture
    // or of the normals splits a corner into vertices of its own.
    std::unordered_map<uint64_t, uint32_t> corners;
    std::vector<uint32_t> corner(vertices.size());
    // Keeps 21 bits per axis so that three fit in one 64-bit key; 1.5 becomes 15000.
    auto cell = [](float v) { return static_cast<uint64_t>(std::llround(double(v) * 1e4) & 0x1fffff); };
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = vertices[i].position;
        const uint64_t key = cell(p.x) << 42 | cell(p.y) << 21 | cell(p.z);
        // A new position gets the next number; a known one keeps the number it has.
        corner[i] = corners.emplace(key, static_cast<uint32_t>(corners.size())).first->second;
    }
    std::vector<uint64_t> edges;
    edges.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t t[3] = {corner[indices[i]], corner[indices[i + 1]], corner[indices[i + 2]]};
        if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;  // a sliver at a pole
        // Stores the edge with its direction, start corner in the high half.
        for (int k = 0; k < 3; ++k) edges.push_back(uint64_t(t[k]) << 32 | t[(k + 1) % 3]);
    }
    std::sort(edges.begin(), edges.end());
    for (size_t i = 0; i < edges.size();) {
        size_t j = i;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        // Swapping the halves gives the opposite edge. If 2→5 occurs once, 5→2 must occur once as
        // well; a differing count means a hole or inconsistent winding.
        const uint64_t back = (edges[i] << 32) | (edges[i] >> 32);
        const auto [lo, hi] = std::equal_range(edges.begin(), edges.end(), back);
        if (hi - lo != static_cast<std::ptrdiff_t>(j - i)) return false;
        i = j;
    }
    return true;
}

}  // namespace engine
