#pragma once
// Pieces the physics scene's files share: how a query or a mover sweep picks what it may hit.
// Internal to src/engine/physics.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeTests.h"

namespace engine::physics_internal {

using Role = PhysicsProxy::Role;

// A ray or sphere cast longer than this is cut short; a house is far smaller.
inline constexpr float MAX_QUERY_DISTANCE = 10000.0f;

inline btTransform PoseOf(const Transform& t) {
    return bt::Pose(t.position(), t.rotation());
}

inline bool Hits(uint32_t mask, int layer) {
    return (mask >> static_cast<unsigned>(layer)) & 1u;
}

// Which child of the object's shape a ray or sweep result is on (-1 when not a compound).
inline int ChildOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (!info || o->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return -1;
    return info->m_triangleIndex;
}

// Does the sphere at `centre` (radius 0: the point) already touch the collider's shape?
inline bool StartsInside(const PhysicsProxy& p, int child, const btVector3& centre, btScalar radius) {
    const btCollisionShape* shape = p.bullet->getCollisionShape();
    btTransform pose = p.bullet->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return false;
        pose = pose * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    return ShapeTests::Touches(*shape, pose, centre, radius);
}

inline bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

struct QueryFilter {
    uint32_t mask;
    bool triggers;
    ObjectId ignore{};  // the caster's own proxy, left out before any test
    bool Accepts(const btBroadphaseProxy* bp) const {
        const PhysicsProxy* p =
            PhysicsScene::ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        if (!p || !Hits(mask, p->layer) || (p->trigger && !triggers)) return false;
        if (ignore && p->owner == ignore) return false;
        return p->hasShape();
    }
};

// Walks the broadphase along the ray and tests each candidate itself: boxes, spheres and
// capsules directly, anything else (meshes) through Bullet with back faces filtered.
class RayQuery final : public btBroadphaseRayCallback {
public:
    RayQuery(const btVector3& from, const btVector3& dir, btScalar reach, QueryFilter filter)
        : _from(from), _dir(dir), _reach(reach), _filter(filter) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = reach;
    }
    bool process(const btBroadphaseProxy* bp) override {
        if (!_filter.Accepts(bp)) return true;
        const auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(*o, *compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i),
                     i);
        } else {
            Test(*o, *shape, o->getWorldTransform(), -1);
        }
        return true;
    }
    Collider* collider = nullptr;
    btScalar distance = BT_LARGE_FLOAT;
    btVector3 normal{0, 0, 0};

private:
    void Test(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int child) {
        btScalar t;
        btVector3 n;
        switch (ShapeTests::Cast(shape, pose, _from, _dir, _reach, t, n)) {
            case ShapeTests::Ray::Hit:
                Keep(o, child, t, n);
                break;
            case ShapeTests::Ray::Unsupported: {
                btCollisionWorld::ClosestRayResultCallback single(_from, _from + _dir * _reach);
                single.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
                const btTransform a(btQuaternion::getIdentity(), _from),
                    b(btQuaternion::getIdentity(), _from + _dir * _reach);
                btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&o), &shape, pose,
                                                single);
                if (single.hasHit())
                    Keep(o, child, single.m_closestHitFraction * _reach, single.m_hitNormalWorld);
                break;
            }
            default:
                break;
        }
    }
    void Keep(const btCollisionObject& o, int child, btScalar t, const btVector3& n) {
        if (t >= distance) return;
        Collider* c = PhysicsScene::ProxyOf(&o)->ColliderAt(child);
        if (!c) return;
        distance = t;
        normal = n;
        collider = c;
    }
    btVector3 _from, _dir;
    btScalar _reach;
    QueryFilter _filter;
};

// Keeps the closest hit of a sweep that Skip lets through.
class ClosestSweep : public btCollisionWorld::ConvexResultCallback {
public:
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const PhysicsProxy& p = *PhysicsScene::ProxyOf(r.m_hitCollisionObject);
        const int child = ChildOf(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (Skip(p, child, r.m_hitFraction)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = p.ColliderAt(child);
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

protected:
    virtual bool Skip(const PhysicsProxy&, int, btScalar) const { return false; }
};

class SphereQuery final : public ClosestSweep {
public:
    SphereQuery(const btVector3& from, btScalar radius, QueryFilter filter)
        : _from(from), _radius(radius), _filter(filter) {}
    bool needsCollision(btBroadphaseProxy* bp) const override { return _filter.Accepts(bp); }

private:
    // Meshes have no inside: a sweep that starts touching one reports it at fraction 0.
    bool Skip(const PhysicsProxy& p, int child, btScalar fraction) const override {
        return fraction <= 0 || StartsInside(p, child, _from, _radius);
    }
    btVector3 _from;
    btScalar _radius;
    QueryFilter _filter;
};

// What a mover's capsule runs into: solid colliders on layers its own layer collides with.
struct MoverFilter {
    const PhysicsScene& scene;
    ObjectId self;
    int layer;
    bool Accepts(const btBroadphaseProxy* bp) const {
        const PhysicsProxy* p =
            PhysicsScene::ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        return p && !p->trigger && p->collides && p->owner != self && scene.LayersCollide(layer, p->layer) &&
               p->hasShape();
    }
};

class MoverSweep final : public ClosestSweep {
public:
    explicit MoverSweep(MoverFilter filter) : _filter(filter) {}
    bool needsCollision(btBroadphaseProxy* bp) const override { return _filter.Accepts(bp); }

private:
    MoverFilter _filter;
};

class MoverOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    MoverOverlap(MoverFilter filter, const btCollisionObject* capsule) : _filter(filter), _capsule(capsule) {}
    bool needsCollision(btBroadphaseProxy* bp) const override { return _filter.Accepts(bp); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -cp.getDistance();
        if (depth > deepest) {
            deepest = depth;
            // Bullet's normal points from B towards A: out of the other shape when we are A.
            push = w0->getCollisionObject() == _capsule ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};

private:
    MoverFilter _filter;
    const btCollisionObject* _capsule;
};

}  // namespace engine::physics_internal
