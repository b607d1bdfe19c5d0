#include "engine/render/SpotVolume.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"

namespace engine {

SpotVolume::SpotVolume() {
    _mesh.name = "<spot volume>";
    _mesh.vertices.push_back(MeshVertex{Vec3(0), Vec3(0, 0, -1), Vec2(0)});
    _mesh.vertices.push_back(MeshVertex{Vec3(0, 0, 1), Vec3(0, 0, 1), Vec2(0)});
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a = float(i) / SEGMENTS * math::PI * 2.0f;
        const Vec3 rim(std::cos(a), std::sin(a), 1.0f);
        _mesh.vertices.push_back(MeshVertex{rim, glm::normalize(Vec3(rim.x, rim.y, -1.0f)), Vec2(0)});
    }
    for (uint32_t i = 0; i < SEGMENTS; ++i) {
        const uint32_t a = 2 + i, b = 2 + (i + 1) % SEGMENTS;
        _mesh.indices.insert(_mesh.indices.end(), {0u, b, a, 1u, a, b});  // side, cap
    }
    _mesh.Finish();
}

bool SpotVolume::ModelFor(const Light& light, Mat4& model) {
    if (light.type != LightType::Spot || light.spotAngle > MAX_ANGLE) return false;
    const float range = std::max(light.range, 0.01f);
    const float half = math::Clamp(light.spotAngle, 0.1f, MAX_ANGLE) * 0.5f * math::DEG2RAD;
    // The polygon's edges must clear the circle: its corners sit on a circle 1/cos larger.
    const float radius = range * std::tan(half) / std::cos(math::PI / SEGMENTS) * 1.02f;
    const Transform& t = light.transform();
    model = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
            glm::scale(Mat4(1.0f), Vec3(radius, radius, range * 1.02f));
    return true;
}

Vec4 SpotVolume::ScreenRect(const Mat4& viewProj, const Mat4& model) const {
    // The cone is the hull of its apex and rim, so its part in front of the near plane is the
    // hull of the corners in front and of the points where its edges cross that plane.
    const Mat4 mvp = viewProj * model;
    std::array<Vec4, SEGMENTS + 1> clip;
    clip[0] = mvp * Vec4(_mesh.vertices[0].position, 1.0f);
    for (int i = 0; i < SEGMENTS; ++i) clip[i + 1] = mvp * Vec4(_mesh.vertices[2 + i].position, 1.0f);
    Vec2 lo(1e9f), hi(-1e9f);
    auto add = [&](const Vec4& p) {
        const Vec2 ndc = Vec2(p) / p.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    auto front = [](const Vec4& p) { return p.z + p.w; };  // >= 0 in front of the near plane
    auto edge = [&](const Vec4& a, const Vec4& b) {
        const float fa = front(a), fb = front(b);
        if ((fa >= 0.0f) != (fb >= 0.0f)) add(a + (b - a) * (fa / (fa - fb)));
    };
    for (int i = 0; i < SEGMENTS; ++i) {
        const Vec4& rim = clip[i + 1];
        if (front(rim) >= 0.0f) add(rim);
        edge(clip[0], rim);
        edge(rim, clip[1 + (i + 1) % SEGMENTS]);
    }
    if (front(clip[0]) >= 0.0f) add(clip[0]);
    if (lo.x > hi.x) return Vec4(1, 1, -1, -1);
    return Vec4(glm::clamp(lo, Vec2(-1.0f), Vec2(1.0f)), glm::clamp(hi, Vec2(-1.0f), Vec2(1.0f)));
}

}  // namespace engine
