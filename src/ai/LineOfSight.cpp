/*
 * Casts one ray through the current physics world and judges only the first collider it meets.
 */
#include "ai/LineOfSight.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

bool FirstHitIsTagged(const engine::Vec3& from, const engine::Vec3& to, float reach, uint32_t mask,
                      std::string_view tag) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    const engine::Vec3 along = to - from;
    const float length = glm::length(along);
    // Equal points give no direction, and dividing by a zero length would spoil the ray, so the
    // answer is false.
    if (!physics || length <= 0.0f) return false;
    engine::RaycastHit hit;
    if (!physics->Raycast(from, along / length, hit, reach, mask)) return false;
    return hit.collider->gameObject().CompareTag(tag);
}
