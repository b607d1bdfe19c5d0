#include "engine/render/SpotVolume.h"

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

}  // namespace engine
