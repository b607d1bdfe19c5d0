// PhysicsScene: ray and sphere casts.
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSceneShared.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

using Role = PhysicsProxy::Role;

using namespace physics_internal;

// ---- queries ----

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers, ObjectId ignore) {
    // Refresh runs before the arguments are checked, so even a cast that is then refused brings
    // the scene up to date.
    Refresh();
    const float len = glm::length(direction);
    // The tests are written as negations so that NaN fails them too: !(NaN > 0) is true. An
    // infinite maxDistance passes and is cut by the min below. On a false return hit keeps its old
    // contents.
    if (!math::IsFinite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    // The direction is normalised so that distances along it are real lengths. Direction (0,0,2)
    // with maxDistance 5 gives len 2, d (0,0,1) and an end point 5 beyond the origin.
    const Vec3 d = direction / len;
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + d * reach);
    RayQuery q(from, bt::ToBt(d), reach,
               QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers), ignore});
    // The broadphase gives candidates in no useful order. RayQuery tests each one it accepts and
    // keeps the smallest distance.
    _broadphase->rayTest(from, to, q);
    if (!q.collider) return false;
    hit.collider = q.collider;
    hit.rigidbody = q.collider->attachedRigidbody();
    hit.distance = q.distance;
    hit.point = origin + d * hit.distance;
    hit.normal = glm::normalize(bt::FromBt(q.normal));
    return true;
}

bool PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                              ObjectId ignore) {
    Refresh();
    const float len = glm::length(direction);
    if (!math::IsFinite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0) || !(radius > 0))
        return false;
    const float reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    const Vec3 d = direction / len;
    const btTransform from(btQuaternion::getIdentity(), bt::ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), bt::ToBt(origin + d * reach));
    btSphereShape sphere(radius);
    SphereQuery q(from.getOrigin(), radius,
                  QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers), ignore});
    _world->convexSweepTest(&sphere, from, to, q);
    // ClosestSweep records the fraction before it looks up the collider, so a hit can exist with a
    // null collider.
    if (!q.hasHit() || !q.collider) return false;
    hit.collider = q.collider;
    hit.rigidbody = q.collider->attachedRigidbody();
    // The fraction runs from 0 to 1 over reach: 0.25 of a reach of 8 is 2. That is the travel of
    // the centre, while the point lies on the surface touched.
    hit.distance = q.m_closestHitFraction * reach;
    hit.point = bt::FromBt(q.point);
    Vec3 n = glm::normalize(bt::FromBt(q.normal));
    // A normal that points along the travel is turned round, which keeps the promise that it faces
    // the caster.
    hit.normal = glm::dot(n, d) > 0 ? -n : n;
    return true;
}

}  // namespace engine
