#pragma once
// The rooms and openings of the scene as the renderer reads them: world boxes, each opening's
// rectangle and the two rooms it joins. Rebuilt only when a room or opening is added, removed or
// moved; reading it allocates nothing.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Portal;
class Room;

class RoomGraph {
public:
    // Rooms beyond this many are left out (drawn as the outside is); the checker reports them.
    static constexpr int MAX_ROOMS = 63;
    // Not a room: what lies outside every room box.
    static constexpr int OUTSIDE = MAX_ROOMS;
    static constexpr uint64_t OUTSIDE_BIT = uint64_t(1) << OUTSIDE;

    struct RoomBox {
        const Room* room = nullptr;
        Vec3 lo{0}, hi{0};
    };
    struct Opening {
        const Portal* portal = nullptr;
        Vec3 corners[4];
        Vec3 centre{0}, normal{0}, right{0}, up{0};  // right and up: unit axes of the rectangle
        float halfWidth = 0, halfHeight = 0, radius = 0;
        int front = OUTSIDE, back = OUTSIDE;  // the rooms along +normal and -normal
        int Other(int room) const { return room == front ? back : front; }
        // Whether `p` lies within `depth` of the rectangle's plane and over it, `margin` round.
        bool Near(const Vec3& p, float depth, float margin) const {
            const Vec3 d = p - centre;
            return std::abs(glm::dot(d, normal)) < depth &&
                   std::abs(glm::dot(d, right)) <= halfWidth + margin &&
                   std::abs(glm::dot(d, up)) <= halfHeight + margin;
        }
    };

    // Re-reads the scene's enabled rooms and openings when they changed; true when it did.
    bool Refresh();
    // Made from these rooms and openings, for a scene not yet running (the checker).
    void Build(const std::vector<Room*>& rooms, const std::vector<Portal*>& portals);
    bool empty() const { return _rooms.empty(); }
    uint64_t generation() const { return _generation; }

    // The smallest room whose box holds the point, or OUTSIDE.
    int RoomAt(const Vec3& p) const;
    // How far off a room's face something may stand and still close or belong to the room.
    static constexpr float TOUCH = 0.02f;

    // The rooms a world box overlaps or lies against with a face (a wall on the line between two
    // rooms belongs to both, a floor slab under a room to it); OUTSIDE_BIT when it meets none.
    uint64_t RoomsOverlapping(const Vec3& lo, const Vec3& hi) const;

    const std::vector<RoomBox>& rooms() const { return _rooms; }
    const std::vector<Opening>& openings() const { return _openings; }
    // The openings of a room (OUTSIDE included), as indices into openings().
    const std::vector<int>& OpeningsOf(int room) const { return _byRoom[static_cast<size_t>(room)]; }

    // The rooms a lamp at `p` lights: its own and those behind the openings it reaches.
    uint64_t LightReach(const Vec3& p, float range) const;

    // Which room lies on one side of an opening's centre: stepped 5, 20 and 50 cm along the
    // direction, the first room found.
    int RoomBeside(const Vec3& centre, const Vec3& direction) const;

private:
    bool Changed() const;

    std::vector<RoomBox> _rooms;
    std::vector<Opening> _openings;
    std::vector<std::vector<int>> _byRoom = std::vector<std::vector<int>>(MAX_ROOMS + 1);
    std::vector<uint64_t> _versions;  // of the rooms' then the openings' transforms
    uint64_t _layout = 0;
    uint64_t _generation = 0;
};

}  // namespace engine
