/*
 * Places a portal's rectangle in the world and keeps the list of enabled portals, marking the room
 * layout as changed whenever one comes or goes.
 */
#include "engine/render/Portal.h"

#include "engine/render/EnabledList.h"
#include "engine/render/Room.h"

namespace engine {

void Portal::Reflect(TypeBuilder<Portal>& t) {
    t.Field("size", &Portal::size).Unit("m");
}

void Portal::WorldCorners(Vec3 out[4]) const {
    const Transform& t = transform();
    // The rectangle is centred, so the default 1.0 by 2.1 runs from -0.5 to 0.5 and from -1.05 to
    // 1.05.
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out[0] = t.TransformPoint(Vec3(-hx, -hy, 0));
    out[1] = t.TransformPoint(Vec3(hx, -hy, 0));
    out[2] = t.TransformPoint(Vec3(hx, hy, 0));
    out[3] = t.TransformPoint(Vec3(-hx, hy, 0));
}

const std::vector<Portal*>& Portal::allPortals() {
    return EnabledList<Portal>::Items();
}

void Portal::OnEnable() {
    EnabledList<Portal>::Add(this);
    Room::BumpLayout();
}

void Portal::OnDisable() {
    EnabledList<Portal>::Remove(this);
    Room::BumpLayout();
}

ZV_COMPONENT(Portal, Component)

}  // namespace engine
