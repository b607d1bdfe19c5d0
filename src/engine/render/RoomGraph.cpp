/*
 * Copies rooms and openings into world boxes and rectangles, links each opening to what lies on
 * its two sides, and answers queries from those copies. In a running scene Refresh must come
 * before the queries, or they answer from the last build. Sets of rooms are 64-bit masks: bit i is
 * the room at index i of the built list, bit 63 the outside.
 */
#include "engine/render/RoomGraph.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Portal.h"
#include "engine/render/Room.h"

namespace engine {

// Compares cheapest first: the layout count, the number of entries, then each transform's version.
// The versions are read in the order Build stored them, rooms then openings, and the size test
// keeps the index in range.
bool RoomGraph::Changed() const {
    if (_layout != Room::layoutGeneration()) return true;
    const auto& rooms = Room::allRooms();
    const auto& portals = Portal::allPortals();
    if (_versions.size() != rooms.size() + portals.size()) return true;
    size_t i = 0;
    for (const Room* r : rooms)
        if (_versions[i++] != r->transform().version()) return true;
    for (const Portal* p : portals)
        if (_versions[i++] != p->transform().version()) return true;
    return false;
}

bool RoomGraph::Refresh() {
    if (!Changed()) return false;
    Build(Room::allRooms(), Portal::allPortals());
    // Build leaves the layout count alone, so it is stored here; without it each Refresh would
    // build again.
    _layout = Room::layoutGeneration();
    return true;
}

void RoomGraph::Build(const std::vector<Room*>& rooms, const std::vector<Portal*>& portals) {
    ++_generation;
    _versions.clear();
    _rooms.clear();
    _openings.clear();
    for (auto& list : _byRoom) list.clear();
    for (const Room* r : rooms) {
        // Stored before the limit is tested, so rooms past MAX_ROOMS count too; otherwise the
        // sizes would never match in Changed and the graph would rebuild at each Refresh.
        _versions.push_back(r->transform().version());
        if (_rooms.size() >= static_cast<size_t>(MAX_ROOMS)) continue;
        RoomBox& box = _rooms.emplace_back();
        box.room = r;
        r->WorldBounds(box.lo, box.hi);
    }
    for (const Portal* p : portals) {
        _versions.push_back(p->transform().version());
        Opening& o = _openings.emplace_back();
        o.portal = p;
        p->WorldCorners(o.corners);
        o.centre = (o.corners[0] + o.corners[2]) * 0.5f;
        const Vec3 across = o.corners[1] - o.corners[0], along = o.corners[3] - o.corners[0];
        o.halfWidth = glm::length(across) * 0.5f;
        o.halfHeight = glm::length(along) * 0.5f;
        // A rectangle with no width or height gets a fixed axis instead of a division by zero.
        o.right = o.halfWidth > 0 ? across / (o.halfWidth * 2.0f) : Vec3(1, 0, 0);
        o.up = o.halfHeight > 0 ? along / (o.halfHeight * 2.0f) : Vec3(0, 1, 0);
        o.normal = p->transform().forward();
        // Half the diagonal, a sphere round the whole rectangle: an opening 0.9 by 2 m gives
        // sqrt(0.45² + 1²), about 1.10 m.
        o.radius = std::sqrt(o.halfWidth * o.halfWidth + o.halfHeight * o.halfHeight);
        // Searches the room boxes, so all rooms must be in place before the first opening is read.
        o.front = RoomBeside(o.centre, o.normal);
        o.back = RoomBeside(o.centre, -o.normal);
        if (o.front == o.back) continue;  // joins nothing to anything else; the checker says so
        const int index = static_cast<int>(_openings.size()) - 1;
        _byRoom[static_cast<size_t>(o.front)].push_back(index);
        _byRoom[static_cast<size_t>(o.back)].push_back(index);
    }
}

int RoomGraph::RoomAt(const Vec3& p) const {
    int best = OUTSIDE;
    float bestVolume = 0;
    for (size_t i = 0; i < _rooms.size(); ++i) {
        const RoomBox& r = _rooms[i];
        if (p.x < r.lo.x || p.y < r.lo.y || p.z < r.lo.z || p.x > r.hi.x || p.y > r.hi.y || p.z > r.hi.z)
            continue;
        const Vec3 s = r.hi - r.lo;
        const float volume = s.x * s.y * s.z;
        // Of nested or overlapping rooms the smaller wins; at equal volume the earlier one stays.
        if (best == OUTSIDE || volume < bestVolume) {
            best = static_cast<int>(i);
            bestVolume = volume;
        }
    }
    return best;
}

uint64_t RoomGraph::RoomsOverlapping(const Vec3& lo, const Vec3& hi) const {
    uint64_t mask = 0;
    for (size_t i = 0; i < _rooms.size(); ++i) {
        const RoomBox& r = _rooms[i];
        // Inside, or against one face (a floor slab under the room, a wall outside it); not a
        // box that only meets the room along an edge (the next room's floor).
        int touching = 0;
        bool apart = false;
        for (int a = 0; a < 3 && !apart; ++a) {
            // For a slab whose top lies on the room's floor the gap is 0 on y and well below zero
            // on x and z: one touching axis, so it belongs. The next room's floor also has a gap
            // near 0 on x: two touching axes, so it doesn't.
            const float gap = std::max(r.lo[a] - hi[a], lo[a] - r.hi[a]);  // below zero: overlapping
            apart = gap > TOUCH;
            touching += gap >= -TOUCH;
        }
        if (!apart && touching <= 1) mask |= uint64_t(1) << i;
    }
    return mask ? mask : OUTSIDE_BIT;
}

uint64_t RoomGraph::LightReach(const Vec3& p, float range) const {
    const int room = RoomAt(p);
    uint64_t mask = uint64_t(1) << room;
    for (int index : OpeningsOf(room)) {
        const Opening& o = _openings[static_cast<size_t>(index)];
        // Distance to the nearest point the opening could have: a centre 3 m away with radius 1.1
        // counts as 1.9 m, within a range of 2. Light goes through one opening only, not on
        // through the next room's.
        if (glm::length(o.centre - p) - o.radius < range) mask |= uint64_t(1) << o.Other(room);
    }
    return mask;
}

int RoomGraph::RoomBeside(const Vec3& centre, const Vec3& direction) const {
    // Short steps come first so that a near room is not stepped over. From the middle of a 0.2 m
    // wall between two boxes, 0.05 is still in the wall and 0.2 lands in the room.
    for (float step : {0.05f, 0.2f, 0.5f}) {
        const int room = RoomAt(centre + direction * step);
        if (room != OUTSIDE) return room;
    }
    return OUTSIDE;
}

}  // namespace engine
