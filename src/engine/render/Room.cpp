/*
 * Gives a room's box in world space, keeps the list of enabled rooms, and counts layout changes so
 * that a reader holding an older count knows its copy is stale.
 */
#include "engine/render/Room.h"

#include "engine/render/EnabledList.h"

namespace engine {

namespace {
// Starts at 1 because a new RoomGraph holds 0: its first Refresh then builds even if nothing was
// enabled.
uint64_t g_layoutGeneration = 1;
}

void Room::Reflect(TypeBuilder<Room>& t) {
    t.Field("center", &Room::center).Unit("m");
    t.Field("size", &Room::size).Unit("m");
}

void Room::WorldBounds(Vec3& lo, Vec3& hi) const {
    const Mat4& m = transform().localToWorld();
    const Vec3 c(m * Vec4(center, 1.0f));
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 extent = math::BoxExtent(m, half);
    lo = c - extent;
    hi = c + extent;
}

const std::vector<Room*>& Room::allRooms() {
    return EnabledList<Room>::Items();
}

uint64_t Room::layoutGeneration() {
    return g_layoutGeneration;
}

void Room::BumpLayout() {
    ++g_layoutGeneration;
}

void Room::OnEnable() {
    EnabledList<Room>::Add(this);
    BumpLayout();
}

void Room::OnDisable() {
    EnabledList<Room>::Remove(this);
    BumpLayout();
}

ZV_COMPONENT(Room, Component)

}  // namespace engine
