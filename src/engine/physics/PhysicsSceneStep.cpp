// PhysicsScene: one fixed step: transforms in, Bullet, bodies out, contacts.
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSceneShared.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Limits.h"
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

// ---- each step ----

void PhysicsScene::Requeue(PhysicsProxy& p) {
    // A proxy is queued once at most, however many reasons it has to be rebuilt.
    if (std::find(_requeue.begin(), _requeue.end(), &p) == _requeue.end()) _requeue.push_back(&p);
}

// Bullet leaves a sleeping body alone even when its support is moved away, so Sync calls this
// after moving a static collider. It goes by the contact manifolds already in the dispatcher,
// meaning those found before the move.
void PhysicsScene::WakeTouching(const btCollisionObject* o) {
    const int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                         : m->getBody1() == o ? m->getBody0()
                                                              : nullptr;
        if (other && other->getActivationState() == ISLAND_SLEEPING)
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// Brings changed objects into Bullet. A proxy whose transform version is unchanged is skipped, a
// moved one gets a new pose, and one whose layer or relevant scale changed is queued and handled
// after the loop.
void PhysicsScene::Sync() {
    for (size_t i = 0; i < _proxies.size(); ++i) {
        PhysicsProxy& p = *_proxies[i];
        if (p.object->layer() != p.layer) {
            Requeue(p);
            continue;
        }
        const uint64_t v = p.transform->version();
        if (v == p.seenVersion) continue;
        p.seenVersion = v;
        if (p.scaled && p.transform->lossyScale() != p.seenScale) {
            Requeue(p);
            continue;
        }
        // The offset leads from the object's frame to the frame Bullet simulates. Step applies its
        // inverse on the way back, so the two must stay a matching pair.
        const btTransform pose = PoseOf(*p.transform) * p.offset;
        if (btRigidBody* rb = p.rigid()) {
            rb->setWorldTransform(pose);
            // A kinematic body keeps its last pose as the start of the move, from which Bullet
            // derives its velocity; a dynamic one is teleported.
            if (p.role == Role::Dynamic) {
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
            }
        } else {
            p.bullet->setWorldTransform(pose);
            // The broadphase finds candidates by their boxes, so without this a query made before
            // the next step would look for the collider at its old place.
            _world->updateSingleAabb(p.bullet.get());
            if (p.role == Role::Static) WakeTouching(p.bullet.get());
        }
    }
    if (_requeue.empty()) return;
    std::vector<PhysicsProxy*> again;
    // Swapping empties the queue before it is worked through, so a Requeue made meanwhile cannot
    // disturb the vector being walked.
    again.swap(_requeue);
    for (PhysicsProxy* p : again) {
        if (p->body) {
            p->dirty = true;
            _dirtyBodies = true;
        } else if (p->collider) {
            ColliderChanged(*p->collider);
        }
    }
    Refresh();
}

namespace {
// The limit holds for each axis by itself, so the world is a cube around the origin and its faces
// still count as inside.
bool InsideWorld(const Vec3& p) {
    const auto inside = [](float v) { return std::isfinite(v) && std::fabs(v) <= limits::WORLD_EXTENT; };
    return inside(p.x) && inside(p.y) && inside(p.z);
}
}  // namespace

// The order matters: moved transforms go in first, velocities are noted before the solver changes
// them, results are written back after the simulation, and contacts are collected last.
void PhysicsScene::Step(float dt) {
    Refresh();
    Sync();
    for (PhysicsProxy* p : _bodies) {
        btRigidBody* rb = p->rigid();
        if (!rb) continue;
        // Contacts change velocities during the step. A ball that lands at 5 m/s may be at rest
        // afterwards, so the speed before the impact has to be noted here.
        p->centerBefore = rb->getCenterOfMassPosition();
        if (p->role == Role::Kinematic) {
            // Bullet works a kinematic body's velocity out from the pose it was moved to.
            btVector3 w;
            // The velocity is the pose difference divided by dt: a platform moved 0.1 m in a step
            // of 0.02 s gets 5 m/s.
            btTransformUtil::calculateVelocity(rb->getInterpolationWorldTransform(), rb->getWorldTransform(),
                                               dt, p->linearBefore, w);
            p->angularBefore = w;
        } else {
            p->linearBefore = rb->getLinearVelocity();
            p->angularBefore = rb->getAngularVelocity();
        }
    }
    // With zero substeps Bullet advances once by exactly dt, without splitting the time or
    // carrying a remainder over.
    _world->stepSimulation(dt, 0, dt);
    _leftWorld.clear();
    for (PhysicsProxy* p : _bodies) {
        btRigidBody* rb = p->rigid();
        // Sleeping bodies have not moved. Skipping them avoids pointless transform writes, and
        // kinematic bodies are led by their transforms, not the other way round.
        if (!rb || p->role != Role::Dynamic || !rb->isActive()) continue;
        const btTransform pose = rb->getWorldTransform() * p->offset.inverse();
        const Vec3 at = bt::FromBt(pose.getOrigin());
        if (!InsideWorld(at)) {
            // The bad pose is not written back, so the transform keeps its last position inside
            // the world.
            _leftWorld.push_back(p->transform);
            continue;
        }
        p->transform->SetPositionAndRotation(at, bt::FromBt(pose.getRotation()));
        // Taking over the new version marks this write as our own. Otherwise the next Sync would
        // see a moved transform, teleport the body and wake it every step.
        p->seenVersion = p->transform->version();
    }
    // A body that fell out of the world (through a gap in the floor, say) goes, said once,
    // before its numbers turn to infinity in Bullet and the renderer.
    for (Transform* t : _leftWorld) {
        if (!t) continue;
        Log::Warn("{} fell out of the world (beyond {} m) and is switched off", t->gameObject().path(),
                  static_cast<long>(limits::WORLD_EXTENT));
        // Switching off reaches the scene through RigidBody::OnDisable, so it waits until the walk
        // over _bodies is finished.
        t->gameObject().SetActive(false);
    }
    _contacts.Collect(*this, *_dispatcher);
}

// The sources are tried in order: the proxy's own body, the body its collider is attached to, then
// a mover's own velocity. A mover that can no longer be found counts as standing still, as does
// everything else.
btVector3 PhysicsScene::VelocityAt(const PhysicsProxy& p, const btVector3& point) const {
    if (p.body) return p.VelocityAt(point);
    if (p.attached && p.attached->_proxy) return p.attached->_proxy->VelocityAt(point);
    if (p.role == Role::Mover)
        if (auto* m = dynamic_cast<CharacterMover*>(Object::Find(p.owner))) return bt::ToBt(m->velocity());
    return btVector3(0, 0, 0);
}

}  // namespace engine
