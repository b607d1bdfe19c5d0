#include "engine/render/MeshData.h"

#include <algorithm>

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
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
}

}  // namespace engine
