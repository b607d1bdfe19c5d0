#pragma once
// What one camera sees of the rooms: the room it stands in, then through each opening in view
// the room behind it, narrowed on the screen to the part of the opening that shows, and so on
// through their openings. Each visible room gets the frustum of its screen rectangle; a
// renderer is drawn when a room it belongs to is visible and its bounds meet that room's
// frustum. Allocates nothing.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/RoomGraph.h"

namespace engine {

class RoomVisibility {
public:
    // From the eye with `view` (the camera's frustum, its far plane where nothing shows any
    // more); an empty graph makes everything visible.
    void Compute(const RoomGraph& graph, const Mat4& viewProj, const Frustum& view, const Vec3& eye);

    bool active() const { return _active; }
    // The room the eye stands in (RoomGraph::RoomAt), when active.
    int room() const { return _room; }
    uint64_t visible() const { return _visible; }
    // Visible rooms, not counting the outside.
    int count() const;

    // Whether something with these rooms (RoomGraph::RoomsOverlapping) and bounding sphere shows.
    bool Shows(uint64_t rooms, const Vec3& centre, float radius) const {
        uint64_t seen = rooms & _visible;
        while (seen) {
            const int i = __builtin_ctzll(seen);
            if (_frustums[i].Intersects(centre, radius)) return true;
            seen &= seen - 1;
        }
        return false;
    }
    struct Rect {
        float x0 = 1, y0 = 1, x1 = -1, y1 = -1;  // normalised device coordinates; empty as made
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
        bool Contains(const Rect& r) const { return r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1; }
    };

private:
    // The screen rectangle of an opening as seen from the eye, clipped to `within`.
    Rect Through(const RoomGraph::Opening& o, const Rect& within) const;

    static constexpr int SLOTS = RoomGraph::MAX_ROOMS + 1;
    static constexpr int MAX_STEPS = 256;  // openings followed in one frame
    bool _active = false;
    int _room = 0;
    uint64_t _visible = ~uint64_t(0);
    Mat4 _viewProj{1};
    Vec3 _eye{0};
    Rect _rects[SLOTS];
    Frustum _frustums[SLOTS];
    struct Step {
        int room;
        Rect rect;
    } _stack[MAX_STEPS];
};

}  // namespace engine
