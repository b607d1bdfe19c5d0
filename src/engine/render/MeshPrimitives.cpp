/*
 * Builds the primitive shapes from a few helpers: Face and Quad make flat sides, Lathe turns a
 * profile of rings about the y axis, and Cap closes the cylinder's ends. The builders must get
 * their normals right but not their winding, since Cached runs Finish on each mesh and that turns
 * triangles to match. Find makes a shape on first request and shares that one mesh from then on.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <string>

namespace engine::MeshPrimitives {

namespace {

constexpr int SEGMENTS = 24;

// Returns the index of the new vertex, from which callers build their triangles.
uint32_t Add(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back(MeshVertex{p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// The corners must go round the edge in order, because both triangles share the diagonal from a to
// c.
void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A face of the box: centre, normal and the two half-extent axes.
void Face(MeshData& m, Vec3 n, Vec3 u, Vec3 v) {
    // The face lies half a unit out along its normal. For normal +x with u = +z and v = +y, corner
    // a is (0.5, -0.5, -0.5).
    Vec3 c = n * 0.5f;
    uint32_t a = Add(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
    uint32_t b = Add(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
    uint32_t cc = Add(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
    uint32_t d = Add(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
    Quad(m, a, b, cc, d);
}

std::shared_ptr<MeshData> Box() {
    auto m = std::make_shared<MeshData>();
    // Faces share no vertices, 24 in all, so each keeps its flat normal at the edges. The closed
    // test still joins them, as it matches corners by position.
    Face(*m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    Face(*m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    Face(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    Face(*m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
    Face(*m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    Face(*m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return m;
}

std::shared_ptr<MeshData> Plane() {
    auto m = std::make_shared<MeshData>();
    uint32_t a = Add(*m, {-5, 0, -5}, {0, 1, 0}, {0, 0});
    uint32_t b = Add(*m, {5, 0, -5}, {0, 1, 0}, {1, 0});
    uint32_t c = Add(*m, {5, 0, 5}, {0, 1, 0}, {1, 1});
    uint32_t d = Add(*m, {-5, 0, 5}, {0, 1, 0}, {0, 1});
    // Two triangles make 6 indices, so Finish leaves this open sheet marked as not closed.
    Quad(*m, a, b, c, d);
    return m;
}

std::shared_ptr<MeshData> QuadMesh() {
    auto m = std::make_shared<MeshData>();
    Vec3 n(0, 0, -1);
    uint32_t a = Add(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t b = Add(*m, {0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t c = Add(*m, {0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t d = Add(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
    Quad(*m, a, b, c, d);
    return m;
}

// Rings of a surface of revolution about y: each ring is (radius, height, normal y-part scale).
void Lathe(MeshData& m, const std::vector<Vec3>& profile /* x: radius, y: height, z: normal angle */) {
    // Indices start from here, so the mesh may already hold other vertices.
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        float radius = profile[r].x, y = profile[r].y, phi = profile[r].z;  // phi: normal elevation
        // Each ring has 25 vertices for 24 segments. The last repeats the first position with u =
        // 1; sharing one vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= SEGMENTS; ++s) {
            float t = float(s) / SEGMENTS * 2.0f * math::PI;
            Vec3 dir(std::cos(t), 0, std::sin(t));
            // An elevation of 0 points straight out from the axis, and π/2 straight up.
            Vec3 n = dir * std::cos(phi) + Vec3(0, std::sin(phi), 0);
            // v runs from 0 on the first ring to 1 on the last, so a profile needs at least two
            // rings.
            Add(m, Vec3(dir.x * radius, y, dir.z * radius), n,
                {float(s) / SEGMENTS, float(r) / float(profile.size() - 1)});
        }
    }
    const uint32_t row = SEGMENTS + 1;
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < SEGMENTS; ++s) {
            // a and b are neighbours on one ring, d and c the same pair on the next. With first, r
            // and s all 0 they are 0, 1, 26 and 25.
            uint32_t a = first + r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            Quad(m, a, b, c, d);
        }
}

// The rim gets vertices of its own, since its normals point along y while those of the tube point
// outwards.
void Cap(MeshData& m, float y, float radius, float ny) {
    uint32_t centre = Add(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s < SEGMENTS; ++s) {
        float t0 = float(s) / SEGMENTS * 2.0f * math::PI, t1 = float(s + 1) / SEGMENTS * 2.0f * math::PI;
        uint32_t a = Add(m, {std::cos(t0) * radius, y, std::sin(t0) * radius}, {0, ny, 0},
                         {0.5f + std::cos(t0) * 0.5f, 0.5f + std::sin(t0) * 0.5f});
        uint32_t b = Add(m, {std::cos(t1) * radius, y, std::sin(t1) * radius}, {0, ny, 0},
                         {0.5f + std::cos(t1) * 0.5f, 0.5f + std::sin(t1) * 0.5f});
        m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// A hemisphere's rings from the equator (phi 0) to a pole, raised by `lift`.
void Dome(std::vector<Vec3>& profile, float radius, float lift, bool up) {
    // Eight steps give nine rings, with the equator and the pole both included.
    const int rings = 8;
    for (int i = 0; i <= rings; ++i) {
        float phi = float(i) / rings * math::PI * 0.5f * (up ? 1.0f : -1.0f);
        profile.push_back(Vec3(std::cos(phi) * radius, lift + std::sin(phi) * radius, phi));
    }
}

std::shared_ptr<MeshData> Sphere() {
    auto m = std::make_shared<MeshData>();
    std::vector<Vec3> profile;
    const int rings = 16;
    for (int i = 0; i <= rings; ++i) {
        // Runs from the bottom pole to the top one. At i = 8 it is 0, the equator with radius 0.5;
        // at the poles the radius shrinks to about 0, giving the slivers that the closed test
        // skips.
        float phi = -math::PI * 0.5f + float(i) / rings * math::PI;
        profile.push_back(Vec3(std::cos(phi) * 0.5f, std::sin(phi) * 0.5f, phi));
    }
    Lathe(*m, profile);
    return m;
}

std::shared_ptr<MeshData> Cylinder() {
    auto m = std::make_shared<MeshData>();
    // Two rings with level normals make an open tube; the caps below close it.
    Lathe(*m, {Vec3(0.5f, -1.0f, 0.0f), Vec3(0.5f, 1.0f, 0.0f)});
    Cap(*m, 1.0f, 0.5f, 1.0f);
    Cap(*m, -1.0f, 0.5f, -1.0f);
    return m;
}

std::shared_ptr<MeshData> Capsule() {
    auto m = std::make_shared<MeshData>();
    std::vector<Vec3> lower, profile;
    Dome(lower, 0.5f, -0.5f, false);
    profile.assign(lower.rbegin(), lower.rend());  // from the bottom pole up to the equator
    // The profile now holds two equators, at -0.5 and 0.5. Lathe joins them like any other rings,
    // which makes the straight side.
    Dome(profile, 0.5f, 0.5f, true);
    Lathe(*m, profile);
    return m;
}

template <std::shared_ptr<MeshData> (*Make)()>
std::shared_ptr<const MeshData> Cached(const char* name) {
    // Each Make function has its own static, built once even if threads race for it. The name
    // counts only on that first call.
    static const std::shared_ptr<const MeshData> mesh = [name] {
        std::shared_ptr<MeshData> m = Make();
        m->name = name;
        m->Finish();
        return m;
    }();
    return mesh;
}

}  // namespace

std::shared_ptr<const MeshData> Find(std::string_view name) {
    if (name == "box" || name == "cube") return Cached<Box>("box");
    if (name == "plane") return Cached<Plane>("plane");
    if (name == "quad") return Cached<QuadMesh>("quad");
    if (name == "sphere") return Cached<Sphere>("sphere");
    if (name == "cylinder") return Cached<Cylinder>("cylinder");
    if (name == "capsule") return Cached<Capsule>("capsule");
    return nullptr;
}

// Answers without building a mesh. The names must match those in Find, because MeshLibrary::Check
// accepts them on this answer alone.
bool IsPrimitive(std::string_view name) {
    return name == "box" || name == "cube" || name == "plane" || name == "quad" || name == "sphere" ||
           name == "cylinder" || name == "capsule";
}

}  // namespace engine::MeshPrimitives
