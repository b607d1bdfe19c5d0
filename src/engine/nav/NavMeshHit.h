#pragma once
#include "engine/core/Math.h"

namespace engine {

// The answer of a nearest-point query on the navigation mesh.
struct NavMeshHit {
    Vec3 position{0};       // the point on the mesh
    float distance = 0.0f;  // from the queried point
    bool hit = false;
};

}  // namespace engine
