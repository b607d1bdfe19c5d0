/*
 * Finds the rooms in view by walking from the eye's room through the openings, cutting the screen
 * rectangle down at each one. The result is a mask of visible rooms and, for each of them, a
 * frustum narrowed to the part of the screen it shows in. Compute stores the eye and the
 * view-projection before the walk because Through reads both. Without rooms the mask has all bits
 * set and no frustum is made.
 */
#include "engine/render/RoomVisibility.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float NEAR_W = 0.01f;  // clip-space w below which a point is behind the eye

// The view-projection that maps a rectangle of the screen onto the whole of it.
Mat4 Narrowed(const Mat4& viewProj, const RoomVisibility::Rect& r) {
    Mat4 s(1.0f);
    // Scale and shift take x0 to -1 and x1 to 1: for x from 0 to 1 the scale is 2 and the shift
    // -1. The shift sits in the column multiplied by w, so it holds after the perspective divide.
    s[0][0] = 2.0f / (r.x1 - r.x0);
    s[1][1] = 2.0f / (r.y1 - r.y0);
    s[3][0] = -(r.x0 + r.x1) / (r.x1 - r.x0);
    s[3][1] = -(r.y0 + r.y1) / (r.y1 - r.y0);
    return s * viewProj;
}

}  // namespace

int RoomVisibility::count() const {
    return __builtin_popcountll(_visible & ~RoomGraph::OUTSIDE_BIT);
}

RoomVisibility::Rect RoomVisibility::Through(const RoomGraph::Opening& o, const Rect& within) const {
    Rect out;
    // Standing in the doorway: all of what is already seen goes on through it.
    if (o.Near(_eye, 0.3f, 0.3f)) return within;
    // The rectangle in clip space, cut where it passes behind the eye.
    Vec4 clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = _viewProj * Vec4(o.corners[i], 1.0f);
    bool any = false;
    auto add = [&](const Vec4& c) {
        const float x = c.x / c.w, y = c.y / c.w;
        if (!any) {
            out = Rect{x, y, x, y};
            any = true;
        } else {
            out.x0 = std::min(out.x0, x), out.y0 = std::min(out.y0, y);
            out.x1 = std::max(out.x1, x), out.y1 = std::max(out.y1, y);
        }
    };
    for (int i = 0; i < 4; ++i) {
        const Vec4& a = clip[i];
        const Vec4& b = clip[(i + 1) % 4];
        if (a.w >= NEAR_W) add(a);
        if ((a.w >= NEAR_W) != (b.w >= NEAR_W)) {
            // Where the edge crosses NEAR_W: from w = 1.01 to w = -0.99, t is -1 / -2 = 0.5. The
            // ends lie on different sides, so the divisor is never zero.
            const float t = (NEAR_W - a.w) / (b.w - a.w);
            add(a + (b - a) * t);
        }
    }
    if (!any) return Rect{};
    // Nothing shows beyond what the earlier openings let through. If the two don't meet, the edges
    // cross over, and Compute drops the result by its Empty test.
    out.x0 = std::max(out.x0, within.x0), out.y0 = std::max(out.y0, within.y0);
    out.x1 = std::min(out.x1, within.x1), out.y1 = std::min(out.y1, within.y1);
    return out;
}

void RoomVisibility::Compute(const RoomGraph& graph, const Mat4& viewProj, const Frustum& view,
                             const Vec3& eye) {
    _active = !graph.empty();
    _visible = ~uint64_t(0);
    if (!_active) return;
    _viewProj = viewProj;
    _eye = eye;
    _visible = 0;
    for (Rect& r : _rects) r = Rect{};
    const int cameraRoom = _room = graph.RoomAt(eye);
    const float farDistance = glm::dot(Vec3(view.planes[5]), eye) + view.planes[5].w;

    int top = 0;
    _stack[top++] = Step{cameraRoom, Rect{-1, -1, 1, 1}};
    _rects[cameraRoom] = Rect{-1, -1, 1, 1};
    int steps = 0;
    while (top > 0 && steps < MAX_STEPS) {
        const Step step = _stack[--top];
        ++steps;
        for (int index : graph.OpeningsOf(step.room)) {
            const RoomGraph::Opening& o = graph.openings()[static_cast<size_t>(index)];
            // Beyond the fog's end nothing shows through it.
            if (glm::length(o.centre - eye) - o.radius > farDistance) continue;
            if (!view.Intersects(o.centre, o.radius)) continue;
            const Rect r = Through(o, step.rect);
            if (r.Empty()) continue;
            const int other = o.Other(step.room);
            Rect& seen = _rects[other];
            // Ends the walk round loops: going back through the same opening gives a part of what
            // that room already has.
            if (!seen.Empty() && seen.Contains(r)) continue;
            // The box round both parts may cover screen between them, which draws more but loses
            // nothing. Only the new part is pushed, so the walk goes on with what this path shows.
            seen = seen.Empty() ? r
                                : Rect{std::min(seen.x0, r.x0), std::min(seen.y0, r.y0),
                                       std::max(seen.x1, r.x1), std::max(seen.y1, r.y1)};
            // The room is already recorded in _rects, so with a full stack it still counts as
            // visible; only its openings are not followed from here.
            if (top < MAX_STEPS) _stack[top++] = Step{other, r};
        }
    }
    for (int i = 0; i < SLOTS; ++i) {
        const Rect& r = _rects[i];
        if (r.Empty()) continue;
        _visible |= uint64_t(1) << i;
        // Written only for rooms in the mask; the other slots keep older values, so test the bit
        // before reading one.
        _frustums[i] = Frustum(Narrowed(viewProj, r));
        _frustums[i].planes[5] = view.planes[5];  // the fog's end, as the camera's
    }
}

}  // namespace engine
