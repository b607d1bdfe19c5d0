#pragma once
// The designers' debug view: lines and labels in world space that anything may add while it is
// on (F3 in the desktop player, `debugView: true` in a playtest), drawn over the frame's 3D view
// and cleared at the start of the next frame. Off, every call returns at once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugDraw {
public:
    struct Vertex {
        Vec3 position;
        Color color;
    };
    struct Label {
        Vec3 position;
        std::string text;
        Color color;
    };

    static bool enabled() { return s_enabled; }
    static void SetEnabled(bool on);
    static void Line(const Vec3& a, const Vec3& b, const Color& color);
    // A box of `halfExtents` round `center`, both in the space `toWorld` maps from.
    static void WireBox(const Mat4& toWorld, const Vec3& center, const Vec3& halfExtents, const Color& color);
    static void WireSphere(const Vec3& center, float radius, const Color& color);
    static void Text(const Vec3& position, std::string_view text, const Color& color);

    static const std::vector<Vertex>& lines() { return s_lines; }  // pairs
    static const std::vector<Label>& labels() { return s_labels; }
    static void Clear();

private:
    static inline bool s_enabled = false;
    static inline std::vector<Vertex> s_lines;
    static inline std::vector<Label> s_labels;
};

}  // namespace engine
