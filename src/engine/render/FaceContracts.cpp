// `zevivor check`: two boxes must not show a face in the same plane, facing the same way, where
// they overlap. The depth buffer cannot tell such faces apart, so the picture flickers between
// them in stripes as the camera moves (a door frame flush with the wall's cut edge did). Only
// boxes set square to the world's axes are compared, which is how the house is built, and only
// where the faces can be seen: not where another box lies against them (a wall's foot on the
// floor) nor, in a scene of rooms, outside every room (the house's outer skin).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Limits.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Room.h"
#include "engine/scene/SceneContracts.h"

namespace engine {

namespace {

constexpr float SAME_PLANE = 0.001f;   // metres: nearer than this, two faces fight over depths
constexpr float MIN_OVERLAP = 0.002f;  // along both sides of the faces: less shows as nothing
constexpr float OFF_FACE = 0.01f;      // how far before a face the viewer's side is looked at
constexpr int SAMPLES = 5;             // points along each side of where two faces meet
constexpr size_t MAX_REPORTED = 20;

struct Box {
    Vec3 lo, hi;
    bool Holds(const Vec3& p) const {
        return p.x > lo.x && p.y > lo.y && p.z > lo.z && p.x < hi.x && p.y < hi.y && p.z < hi.z;
    }
};

struct Face {
    float plane;
    float lo[2], hi[2];  // across the face
    const MeshRenderer* renderer;
    const Material* material;
};

// True when the placement turns the box only by quarter turns: its world box is then its faces.
bool Square(const Mat4& m) {
    for (int c = 0; c < 3; ++c) {
        const Vec3 column(m[c]);
        const Vec3 a = glm::abs(column);
        const float largest = std::max({a.x, a.y, a.z});
        if (largest <= 0.0f) return false;
        const float rest = a.x + a.y + a.z - largest;
        if (rest > largest * 1e-4f) return false;
    }
    return true;
}

// Some point of the faces' common part that a viewer could see it from: in front of it, in no
// other box and, when there are rooms, in one. Adds the boxes it looked at to `work`.
bool Seen(int axis, bool high, float plane, const float lo[2], const float hi[2],
          const std::vector<Box>& solids, const std::vector<Box>& rooms, long long& work) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Box region;
    region.lo[axis] = region.hi[axis] = plane + (high ? OFF_FACE : -OFF_FACE);
    region.lo[u] = lo[0], region.hi[u] = hi[0], region.lo[v] = lo[1], region.hi[v] = hi[1];
    const auto touching = [&](const Box& b) {
        for (int k = 0; k < 3; ++k)
            if (b.hi[k] <= region.lo[k] || b.lo[k] >= region.hi[k]) return false;
        return true;
    };
    std::vector<const Box*> near, inRooms;
    for (const Box& b : solids)
        if (touching(b)) near.push_back(&b);
    for (const Box& b : rooms)
        if (touching(b)) inRooms.push_back(&b);
    work += static_cast<long long>(solids.size() + rooms.size());
    if (!rooms.empty() && inRooms.empty()) return false;
    for (int i = 0; i < SAMPLES; ++i)
        for (int j = 0; j < SAMPLES; ++j) {
            Vec3 p;
            p[axis] = region.lo[axis];
            p[u] = lo[0] + (hi[0] - lo[0]) * (float(i) + 0.5f) / float(SAMPLES);
            p[v] = lo[1] + (hi[1] - lo[1]) * (float(j) + 0.5f) / float(SAMPLES);
            const auto holds = [&](const Box* b) { return b->Holds(p); };
            if (std::any_of(near.begin(), near.end(), holds)) continue;
            if (!rooms.empty() && std::none_of(inRooms.begin(), inRooms.end(), holds)) continue;
            return true;
        }
    return false;
}

std::string Where(const Face& f, int axis, bool high) {
    static const char* const SIDES[3][2] = {{"-x", "+x"}, {"-y", "+y"}, {"-z", "+z"}};
    char text[64];
    std::snprintf(text, sizeof text, "%s face at %c = %.3f", SIDES[axis][high ? 1 : 0], "xyz"[axis], f.plane);
    return text;
}

const ContractRegistrar facesContract("Faces", [](const Scene& scene, std::vector<std::string>& breaches) {
    // Six lists, one per axis and side; each sorted by plane so only neighbours are compared.
    std::vector<Face> faces[3][2];
    std::vector<Box> solids, rooms;
    for (const Room* room : LiveComponents<Room>(scene)) {
        Box b;
        room->WorldBounds(b.lo, b.hi);
        rooms.push_back(b);
    }
    for (MeshRenderer* r : LiveComponents<MeshRenderer>(scene)) {
        const MeshData* mesh = r->meshData();
        const Material* material = r->materialData();
        if (!mesh || mesh->name != "box" || (material && material->color.a < 1.0f)) continue;
        const Mat4& m = r->transform().localToWorld();
        if (!Square(m)) continue;
        Vec3 centre, extent;
        mesh->WorldBox(m, centre, extent);
        const Vec3 lo = centre - extent, hi = centre + extent;
        solids.push_back(Box{lo, hi});
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            if (extent[u] <= 0.0f || extent[v] <= 0.0f) continue;
            for (bool high : {false, true})
                faces[axis][high].push_back(
                    Face{high ? hi[axis] : lo[axis], {lo[u], lo[v]}, {hi[u], hi[v]}, r, material});
        }
    }
    size_t found = 0;
    long long work = 0;
    for (int axis = 0; axis < 3 && work <= limits::FACE_CHECK_WORK; ++axis)
        for (bool high : {false, true}) {
            std::vector<Face>& list = faces[axis][high];
            std::sort(list.begin(), list.end(),
                      [](const Face& a, const Face& b) { return a.plane < b.plane; });
            for (size_t i = 0; i < list.size() && work <= limits::FACE_CHECK_WORK; ++i)
                for (size_t j = i + 1; j < list.size() && list[j].plane - list[i].plane < SAME_PLANE &&
                                       work <= limits::FACE_CHECK_WORK;
                     ++j) {
                    ++work;
                    const Face &a = list[i], &b = list[j];
                    // One material mapped by world position looks the same on both: no fight shows.
                    if (a.material == b.material && a.material && a.material->worldUV) continue;
                    float lo[2], hi[2];
                    bool overlap = true;
                    for (int k = 0; k < 2; ++k) {
                        lo[k] = std::max(a.lo[k], b.lo[k]), hi[k] = std::min(a.hi[k], b.hi[k]);
                        overlap = overlap && hi[k] - lo[k] > MIN_OVERLAP;
                    }
                    if (!overlap || !Seen(axis, high, a.plane, lo, hi, solids, rooms, work)) continue;
                    if (++found <= MAX_REPORTED)
                        breaches.push_back(a.renderer->path() + " and " + b.renderer->path() +
                                           " show their " + Where(a, axis, high) +
                                           " in one plane, and the picture flickers between them; move one "
                                           "of them at least a centimetre off the other");
                }
        }
    if (work > limits::FACE_CHECK_WORK)
        breaches.push_back(
            "too many boxes with faces in one plane to compare them all; the check stopped "
            "after " +
            std::to_string(found) + " pairs of faces that fight");
    else if (found > MAX_REPORTED)
        breaches.push_back("and " + std::to_string(found - MAX_REPORTED) +
                           " more pairs of faces in one plane");
});

}  // namespace

}  // namespace engine
