#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// A path over the navigation mesh: its corners from start to end. Reuse one to query without
// allocating once its corner list has grown.
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    float Length() const {
        float sum = 0;
        for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace engine
