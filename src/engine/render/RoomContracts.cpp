// `zevivor check`: the rooms a frame draws through their openings must be closed but for those
// openings, or the camera would see out of a room into one the frame leaves undrawn; and every
// opening must join two different rooms (or a room and the outside).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Portal.h"
#include "engine/render/Room.h"
#include "engine/render/RoomGraph.h"
#include "engine/scene/SceneContracts.h"

namespace engine {

namespace {

struct Box {
    Vec3 lo, hi;
};

constexpr float TOLERANCE = RoomGraph::TOUCH;  // metres a wall may stand off the room's face
constexpr float SPACING = 0.25f;               // between the points tested on a face
constexpr int MAX_POINTS = 64;                 // along each side of a face

std::string Point(const Vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// The opaque drawn boxes of the scene: what closes a room.
std::vector<Box> Walls(const Scene& scene) {
    const std::vector<MeshRenderer*> renderers = LiveComponents<MeshRenderer>(scene);
    std::vector<Box> walls;
    for (MeshRenderer* r : renderers) {
        const MeshData* mesh = r->meshData();
        const Material* material = r->materialData();
        if (!mesh || (material && material->color.a < 1.0f)) continue;
        Vec3 centre, extent;
        mesh->WorldBox(r->transform().localToWorld(), centre, extent);
        walls.push_back(Box{centre - extent - TOLERANCE, centre + extent + TOLERANCE});
    }
    return walls;
}

bool Inside(const Box& b, const Vec3& p) {
    return p.x >= b.lo.x && p.y >= b.lo.y && p.z >= b.lo.z && p.x <= b.hi.x && p.y <= b.hi.y && p.z <= b.hi.z;
}

// The first point of one face of the room that neither a wall nor an opening closes.
bool FindHole(const RoomGraph::RoomBox& room, int axis, bool high, const std::vector<Box>& walls,
              const std::vector<RoomGraph::Opening>& openings, Vec3& hole) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const float plane = high ? room.hi[axis] : room.lo[axis];
    std::vector<const Box*> near;
    for (const Box& w : walls)
        if (w.lo[axis] <= plane && w.hi[axis] >= plane && w.hi[u] > room.lo[u] && w.lo[u] < room.hi[u] &&
            w.hi[v] > room.lo[v] && w.lo[v] < room.hi[v])
            near.push_back(&w);
    const float lu = room.hi[u] - room.lo[u], lv = room.hi[v] - room.lo[v];
    const int nu = std::clamp(static_cast<int>(std::ceil(lu / SPACING)), 1, MAX_POINTS);
    const int nv = std::clamp(static_cast<int>(std::ceil(lv / SPACING)), 1, MAX_POINTS);
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            Vec3 p;
            p[axis] = plane;
            p[u] = room.lo[u] + lu * (float(i) + 0.5f) / float(nu);
            p[v] = room.lo[v] + lv * (float(j) + 0.5f) / float(nv);
            if (std::any_of(near.begin(), near.end(), [&](const Box* w) { return Inside(*w, p); })) continue;
            if (std::any_of(openings.begin(), openings.end(),
                            [&](const RoomGraph::Opening& o) { return o.Near(p, 0.3f, TOLERANCE); }))
                continue;
            hole = p;
            return true;
        }
    return false;
}

const ContractRegistrar roomsContract("Rooms", [](const Scene& scene, std::vector<std::string>& breaches) {
    const std::vector<Room*> rooms = LiveComponents<Room>(scene);
    const std::vector<Portal*> portals = LiveComponents<Portal>(scene);
    if (rooms.empty()) return;
    if (rooms.size() > static_cast<size_t>(RoomGraph::MAX_ROOMS))
        breaches.push_back("the scene has " + std::to_string(rooms.size()) + " rooms; only the first " +
                           std::to_string(RoomGraph::MAX_ROOMS) + " are drawn as rooms");
    for (const Room* r : rooms)
        if (r->size.x <= 0 || r->size.y <= 0 || r->size.z <= 0)
            breaches.push_back(r->path() + ": a room's size must be above zero on every axis");
    RoomGraph graph;
    graph.Build(rooms, portals);
    auto name = [&](int room) {
        return room == RoomGraph::OUTSIDE ? std::string("the outside")
                                          : graph.rooms()[size_t(room)].room->path();
    };
    for (const RoomGraph::Opening& o : graph.openings())
        if (o.front == o.back)
            breaches.push_back(o.portal->path() + ": the opening has " + name(o.front) +
                               " on both sides; it must stand in the wall between two rooms, its z axis "
                               "across the wall");
    const std::vector<Box> walls = Walls(scene);
    static const char* const SIDES[3][2] = {{"-x", "+x"}, {"-y (floor)", "+y (ceiling)"}, {"-z", "+z"}};
    for (const RoomGraph::RoomBox& room : graph.rooms())
        for (int axis = 0; axis < 3; ++axis)
            for (bool high : {false, true}) {
                Vec3 hole;
                if (FindHole(room, axis, high, walls, graph.openings(), hole))
                    breaches.push_back(room.room->path() + ": open at " + Point(hole) + " on its " +
                                       SIDES[axis][high ? 1 : 0] +
                                       " side with no opening (Portal) there; close it or add one");
            }
});

}  // namespace

}  // namespace engine
