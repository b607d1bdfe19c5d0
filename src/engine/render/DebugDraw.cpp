/*
 * Collects coloured line ends and text labels in shared static lists for a renderer to read later.
 * Boxes and spheres are broken down into Line calls, so the line list always holds whole pairs.
 * While disabled, nothing is added.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace engine {

void DebugDraw::SetEnabled(bool on) {
    s_enabled = on;
    // Drops what was already gathered, so no stale lines remain to be drawn.
    if (!on) Clear();
}

void DebugDraw::Line(const Vec3& a, const Vec3& b, const Color& color) {
    if (!s_enabled) return;
    s_lines.push_back({a, color});
    s_lines.push_back({b, color});
}

void DebugDraw::WireBox(const Mat4& toWorld, const Vec3& center, const Vec3& h, const Color& color) {
    if (!s_enabled) return;
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: corner 5 is binary 101, so +x, -y, +z. The edges
        // below join corners that differ in one bit.
        const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        corner[i] = Vec3(toWorld * glm::vec4(local, 1.0f));
    }
    static constexpr int EDGES[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : EDGES) Line(corner[e[0]], corner[e[1]], color);
}

void DebugDraw::WireSphere(const Vec3& c, float r, const Color& color) {
    if (!s_enabled) return;
    constexpr int SEGMENTS = 24;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 previous{0};
        // Runs to SEGMENTS inclusive so the last point closes the circle; the first only sets
        // `previous`.
        for (int i = 0; i <= SEGMENTS; ++i) {
            const float a = 2.0f * math::PI * static_cast<float>(i) / SEGMENTS;
            const float u = std::cos(a) * r, v = std::sin(a) * r;
            const Vec3 p = c + (axis == 0 ? Vec3(u, v, 0) : axis == 1 ? Vec3(u, 0, v) : Vec3(0, u, v));
            if (i > 0) Line(previous, p, color);
            previous = p;
        }
    }
}

void DebugDraw::Text(const Vec3& position, std::string_view text, const Color& color) {
    if (!s_enabled) return;
    s_labels.push_back({position, std::string(text), color});
}

void DebugDraw::Clear() {
    s_lines.clear();
    s_labels.clear();
}

}  // namespace engine
