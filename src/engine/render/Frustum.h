#pragma once
#include "engine/core/Math.h"

namespace engine {

// The six planes of a view-projection matrix, for culling bounding spheres and boxes.
struct Frustum {
    Vec4 planes[6]{};

    Frustum() = default;  // holds everything until set
    explicit Frustum(const Mat4& viewProj) {
        const Mat4 m = glm::transpose(viewProj);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }

    bool Intersects(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    // Whether any of the box may be inside: for each plane, its corner furthest in front.
    bool IntersectsBox(const Vec3& lo, const Vec3& hi) const {
        for (const Vec4& p : planes) {
            const Vec3 corner(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (glm::dot(Vec3(p), corner) + p.w < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace engine
