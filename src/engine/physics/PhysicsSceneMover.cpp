// PhysicsScene: the sweeps and overlaps of the character mover.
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

// ---- the character mover ----

bool PhysicsScene::SweepMover(const CharacterMover& mover, const Vec3& from, const Vec3& to, SweepHit& hit) {
    PhysicsProxy* p = mover._proxy;
    // A mover has no proxy until a refresh has built it. A sweep of no length is turned away
    // because it has no direction to normalize below.
    if (!p || from == to) return false;
    const auto* capsule = static_cast<const btConvexShape*>(p->bullet->getCollisionShape());
    MoverSweep q(MoverFilter{*this, p->owner, p->layer});
    // Both poses have no rotation, so the capsule is swept upright however the mover's object is
    // turned.
    const btTransform a(btQuaternion::getIdentity(), bt::ToBt(from)),
        b(btQuaternion::getIdentity(), bt::ToBt(to));
    _world->convexSweepTest(capsule, a, b, q);
    if (!q.hasHit() || !q.collider) return false;
    hit.collider = q.collider;
    hit.fraction = q.m_closestHitFraction;
    hit.point = bt::FromBt(q.point);
    Vec3 n = bt::FromBt(q.normal);
    const float nl = glm::length(n);
    // A normal too short to normalize is replaced by the direction straight back along the sweep.
    n = nl > 1e-6f ? n / nl : -glm::normalize(to - from);
    // Keeps the normal against the motion: for a sweep along (0, 0, 1), a normal of (0, 0, 1) is
    // turned into (0, 0, -1).
    hit.normal = glm::dot(n, to - from) > 0 ? -n : n;
    return true;
}

Vec3 PhysicsScene::Depenetrate(const CharacterMover& mover, const Vec3& centre) {
    PhysicsProxy* p = mover._proxy;
    if (!p) return Vec3(0);
    btCollisionObject& o = *p->bullet;
    Vec3 total(0);
    // The deepest overlap first, a few times: enough to leave a corner.
    for (int i = 0; i < 4; ++i) {
        // The mover's own Bullet object is moved for each test and stays at the last place tried;
        // PlaceMover puts it back at the transform.
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(centre + total)));
        MoverOverlap q(MoverFilter{*this, p->owner, p->layer}, &o);
        _world->contactTest(&o, q);
        if (q.deepest <= 1e-4f) break;
        // Goes 0.001 past the overlap, so that a depth of 0.02 scales the push by 0.021 and the
        // next test does not find the same contact again.
        total += bt::FromBt(q.push) * (q.deepest + 1e-3f);
    }
    return total;
}

void PhysicsScene::PlaceMover(const CharacterMover& mover) {
    PhysicsProxy* p = mover._proxy;
    if (!p) return;
    p->bullet->setWorldTransform(PoseOf(*p->transform) * p->offset);
    // The world does not refresh all bounds by itself, so without this the broadphase would keep
    // the mover at its old place.
    _world->updateSingleAabb(p->bullet.get());
    p->seenVersion = p->transform->version();
}

}  // namespace engine
