#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSceneShared.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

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

namespace {
constexpr int POOLED_PAIRS = 1024;
}

// Decides which pairs Bullet looks at: layers that collide, never two parts of one owner,
// solid pairs only when a dynamic body is in them, trigger pairs unless both sides stand still.
class PhysicsScene::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsScene& scene) : _scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || !a->collides || !b->collides || a->owner == b->owner) return false;
        if (!_scene.LayersCollide(a->layer, b->layer)) return false;
        if (a->trigger || b->trigger) return a->role != Role::Static || b->role != Role::Static;
        return a->role == Role::Dynamic || b->role == Role::Dynamic;
    }

private:
    const PhysicsScene& _scene;
};

using namespace physics_internal;

PhysicsScene::PhysicsScene() {
    // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, over 4 MB
    // up front. The whole house, played through, peaks at about 430 touching pairs; past the pool
    // Bullet falls back to the heap, so this is a size, not a limit.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = POOLED_PAIRS;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = POOLED_PAIRS;
    _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _filter = std::make_unique<PairFilter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static scenery never moves on its own; what we move by hand we update ourselves.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(btVector3(0, -9.81f, 0));
    _layerMasks.fill(0xFFFFFFFFu);
    AdoptExisting();
}

void PhysicsScene::AdoptExisting() {
    // A world made after the scene was built takes in what is already switched on.
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    for (Scene* s : {&e.persistentScene(), &e.activeScene()}) {
        std::vector<RigidBody*> bodies;
        s->FindComponents(bodies);
        for (RigidBody* b : bodies)
            if (b->isActiveAndEnabled()) BodyEnabled(*b);
        std::vector<Collider*> colliders;
        s->FindComponents(colliders);
        for (Collider* c : colliders)
            if (c->isActiveAndEnabled()) ColliderEnabled(*c);
    }
}

PhysicsScene::~PhysicsScene() {
    // Components outlive the world when the engine goes down after it: let go of them.
    for (auto& p : _proxies) {
        if (p->collider) p->collider->_proxy = nullptr;
        if (p->body) p->body->_proxy = nullptr;
        for (Collider* c : p->parts) c->_body = nullptr;
        if (p->bullet) _world->removeCollisionObject(p->bullet.get());
    }
    for (Collider* c : _live) {
        c->_live = false;
        c->_queued = false;
    }
    for (RigidBody* b : _pendingBodies) b->_live = false;
    for (auto& [o, b] : _bodyAt) b->_live = false;
    _proxies.clear();
    _world.reset();
}

PhysicsScene* PhysicsScene::Current() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->scene() : nullptr;
}

uint64_t PhysicsScene::HierarchyKey() const {
    if (!Engine::HasCurrent()) return 0;
    return Engine::Current().HierarchyKey();
}

// ---- settings ----

Vec3 PhysicsScene::gravity() const {
    return bt::FromBt(_world->getGravity());
}

void PhysicsScene::SetGravity(const Vec3& g) {
    _world->setGravity(bt::ToBt(g));
    for (PhysicsProxy* p : _bodies)
        if (btRigidBody* rb = p->rigid())
            if (!(rb->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
                rb->setGravity(bt::ToBt(g));
                rb->activate(true);
            }
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::invalid_argument("layers are 0..31");
    const uint32_t ba = 1u << static_cast<unsigned>(a), bb = 1u << static_cast<unsigned>(b);
    auto& ma = _layerMasks[static_cast<size_t>(a)];
    auto& mb = _layerMasks[static_cast<size_t>(b)];
    ma = ignore ? ma & ~bb : ma | bb;
    mb = ignore ? mb & ~ba : mb | ba;
    // Pairs are filtered when objects enter the broadphase: put every proxy back in.
    for (auto& p : _proxies) Requeue(*p);
}

}  // namespace engine
