#include "engine/physics/PhysicsScene.h"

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

namespace {

// A ray or sphere cast longer than this is cut short; a house is far smaller.
constexpr float MAX_QUERY_DISTANCE = 10000.0f;

btTransform PoseOf(const Transform& t) { return bt::Pose(t.position(), t.rotation()); }

bool Hits(uint32_t mask, int layer) { return (mask >> static_cast<unsigned>(layer)) & 1u; }

// Which child of the object's shape a ray or sweep result is on (-1 when not a compound).
int ChildOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (!info || o->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return -1;
    return info->m_triangleIndex;
}

// Does the sphere at `centre` (radius 0: the point) already touch the collider's shape?
bool StartsInside(const PhysicsProxy& p, int child, const btVector3& centre, btScalar radius) {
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

bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

struct QueryFilter {
    uint32_t mask;
    bool triggers;
    bool Accepts(const btBroadphaseProxy* bp) const {
        const PhysicsProxy* p = PhysicsScene::ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        if (!p || !Hits(mask, p->layer) || (p->trigger && !triggers)) return false;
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
                Test(*o, *compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), i);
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
            case ShapeTests::Ray::Hit: Keep(o, child, t, n); break;
            case ShapeTests::Ray::Unsupported: {
                btCollisionWorld::ClosestRayResultCallback single(_from, _from + _dir * _reach);
                single.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
                const btTransform a(btQuaternion::getIdentity(), _from), b(btQuaternion::getIdentity(), _from + _dir * _reach);
                btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&o), &shape, pose, single);
                if (single.hasHit()) Keep(o, child, single.m_closestHitFraction * _reach, single.m_hitNormalWorld);
                break;
            }
            default: break;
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
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

protected:
    virtual bool Skip(const PhysicsProxy&, int, btScalar) const { return false; }
};

class SphereQuery final : public ClosestSweep {
public:
    SphereQuery(const btVector3& from, btScalar radius, QueryFilter filter) : _from(from), _radius(radius), _filter(filter) {}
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
        const PhysicsProxy* p = PhysicsScene::ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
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
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int, int) override {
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

}  // namespace

PhysicsScene::PhysicsScene() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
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
    Engine& e = Engine::Current();
    return e.activeScene().hierarchyVersion() * 1000003u ^ e.persistentScene().hierarchyVersion();
}

// ---- component life ----

void PhysicsScene::ColliderEnabled(Collider& c) {
    if (c._live) return;
    c._live = true;
    c._liveIndex = _live.size();
    _live.push_back(&c);
    if (auto* m = dynamic_cast<CharacterMover*>(&c)) {
        _moverAt.emplace(&c.gameObject(), m);
        _resolveAll = true;  // colliders below it now move with it
    }
    if (!c._queued) {
        c._queued = true;
        _pending.push_back(&c);
    }
}

void PhysicsScene::ColliderDisabled(Collider& c) {
    if (!c._live) return;
    Detach(c);
    c._live = false;
    Collider* last = _live.back();
    _live[c._liveIndex] = last;
    last->_liveIndex = c._liveIndex;
    _live.pop_back();
    if (c._queued) {
        c._queued = false;
        _pending.erase(std::remove(_pending.begin(), _pending.end(), &c), _pending.end());
    }
    auto it = _moverAt.find(&c.gameObject());
    if (it != _moverAt.end() && it->second == &c) {
        _moverAt.erase(it);
        _resolveAll = true;
    }
}

void PhysicsScene::ColliderChanged(Collider& c) {
    if (!c._live) return;
    Detach(c);
    if (!c._queued) {
        c._queued = true;
        _pending.push_back(&c);
    }
}

void PhysicsScene::BodyEnabled(RigidBody& b) {
    if (b._live) return;
    b._live = true;
    _pendingBodies.push_back(&b);
}

void PhysicsScene::BodyDisabled(RigidBody& b) {
    if (!b._live) return;
    b._live = false;
    auto pend = std::find(_pendingBodies.begin(), _pendingBodies.end(), &b);
    if (pend != _pendingBodies.end()) {
        _pendingBodies.erase(pend);
        return;
    }
    auto it = _bodyAt.find(&b.gameObject());
    if (it != _bodyAt.end() && it->second == &b) _bodyAt.erase(it);
    if (PhysicsProxy* p = b._proxy) {
        if (btRigidBody* rb = p->rigid()) {
            b._velocity = bt::FromBt(rb->getLinearVelocity());
            b._angularVelocity = bt::FromBt(rb->getAngularVelocity());
        }
        // Its colliders stay in the world on their own.
        for (Collider* c : p->parts) {
            c->_body = nullptr;
            if (!c->_queued) {
                c->_queued = true;
                _pending.push_back(c);
            }
        }
        p->parts.clear();
        for (auto& lone : _proxies)
            if (lone->attached == &b) lone->attached = nullptr;
        _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), p), _bodies.end());
        FreeProxy(*p);
        b._proxy = nullptr;
    }
    _resolveAll = true;  // triggers and meshes that moved with it
}

void PhysicsScene::BodyChanged(RigidBody& b) {
    if (!b._proxy) return;
    b._proxy->dirty = true;
    _dirtyBodies = true;
    _resolveAll = true;  // lone colliders riding on it change role
}

// ---- placing colliders ----

PhysicsScene::Placement PhysicsScene::Resolve(Collider& c) const {
    Placement where;
    if (dynamic_cast<CharacterMover*>(&c)) {
        where.owner = c.id();
        where.role = Role::Mover;
        return where;
    }
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        const SceneObject* o = &t->gameObject();
        if (auto it = _bodyAt.find(o); it != _bodyAt.end()) {
            where.body = it->second;
            where.owner = it->second->id();
            where.role = it->second->isKinematic() ? Role::Kinematic : Role::Dynamic;
            return where;
        }
        if (auto it = _moverAt.find(o); it != _moverAt.end()) {
            where.owner = it->second->id();
            where.role = Role::Mover;
            return where;
        }
    }
    where.owner = c.id();
    return where;
}

void PhysicsScene::Place(Collider& c) {
    const Placement where = Resolve(c);
    const bool part = where.body && !c.isTrigger() && !dynamic_cast<MeshCollider*>(&c);
    if (part) {
        if (c._body == where.body) return;
        Detach(c);
        PhysicsProxy* bp = where.body->_proxy;
        if (!bp) return;
        bp->parts.push_back(&c);
        bp->dirty = true;
        _dirtyBodies = true;
        c._body = where.body;
        return;
    }
    if (c._proxy && c._proxy->owner == where.owner && c._proxy->role == where.role) return;
    Detach(c);
    CreateLone(c, where);
}

void PhysicsScene::Detach(Collider& c) {
    if (c._proxy) {
        FreeProxy(*c._proxy);
        c._proxy = nullptr;
    }
    if (RigidBody* b = c._body) {
        c._body = nullptr;
        if (PhysicsProxy* bp = b->_proxy) {
            bp->parts.erase(std::remove(bp->parts.begin(), bp->parts.end(), &c), bp->parts.end());
            // Its shape stays in the body until the next refresh rebuilds it, touching as nothing.
            std::replace(bp->children.begin(), bp->children.end(), &c, static_cast<Collider*>(nullptr));
            bp->dirty = true;
            _dirtyBodies = true;
        }
    }
}

PhysicsProxy& PhysicsScene::NewProxy() {
    auto owned = std::make_unique<PhysicsProxy>();
    PhysicsProxy& p = *owned;
    p.index = _proxies.size();
    _proxies.push_back(std::move(owned));
    return p;
}

void PhysicsScene::FreeProxy(PhysicsProxy& p) {
    if (p.bullet) {
        WakeTouching(p.bullet.get());
        _world->removeCollisionObject(p.bullet.get());
    }
    _requeue.erase(std::remove(_requeue.begin(), _requeue.end(), &p), _requeue.end());
    const size_t i = p.index;
    std::swap(_proxies[i], _proxies.back());
    _proxies[i]->index = i;
    _proxies.pop_back();
}

void PhysicsScene::AddToWorld(PhysicsProxy& p) {
    const int group = static_cast<int>(1u << static_cast<unsigned>(p.layer));
    const int mask = p.collides ? static_cast<int>(_layerMasks[static_cast<size_t>(p.layer)]) : 0;
    if (btRigidBody* rb = p.rigid())
        _world->addRigidBody(rb, group, mask);
    else
        _world->addCollisionObject(p.bullet.get(), group, mask);
}

void PhysicsScene::CreateLone(Collider& c, const Placement& where) {
    PhysicsProxy& p = NewProxy();
    p.collider = &c;
    p.object = &c.gameObject();
    p.transform = &c.transform();
    p.owner = where.owner;
    p.role = where.role;
    p.trigger = c.isTrigger() && !dynamic_cast<CharacterMover*>(&c);
    p.layer = c.gameObject().layer();
    p.attached = where.body;

    ShapeDesc desc;
    c.DescribeShape(desc);
    p.scaled = desc.scaled;
    p.seenScale = p.transform->lossyScale();
    btVector3 center;
    std::string problem;
    btCollisionShape* shape = ShapeFactory::Build(desc, p.seenScale, p, center, problem);
    if (!shape) {
        Log::Error("{}: {} is left out of the physics world: {}", c.path(), c.type().name, problem);
        FreeProxy(p);
        return;
    }
    p.offset = btTransform(btQuaternion::getIdentity(), center);
    p.bullet = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.bullet;
    o.setCollisionShape(shape);
    o.setUserPointer(&p);
    o.setWorldTransform(PoseOf(*p.transform) * p.offset);
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    int flags = p.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Sleeping scenery is skipped by Bullet unless something awake comes near; triggers and
    // moving colliders must always be looked at.
    o.forceActivationState(p.role == Role::Static && !p.trigger ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    p.seenVersion = p.transform->version();
    AddToWorld(p);
    c._proxy = &p;
}

void PhysicsScene::RebuildBody(PhysicsProxy& p) {
    RigidBody& b = *p.body;
    p.dirty = false;
    btVector3 v = bt::ToBt(b._velocity), w = bt::ToBt(b._angularVelocity);
    if (btRigidBody* old = p.rigid()) {
        v = old->getLinearVelocity();
        w = old->getAngularVelocity();
        _world->removeRigidBody(old);
    }
    p.bullet.reset();
    p.shapes.clear();
    p.children.clear();
    p.role = b.isKinematic() ? Role::Kinematic : Role::Dynamic;
    p.layer = b.gameObject().layer();
    p.seenScale = p.transform->lossyScale();
    p.offset = btTransform::getIdentity();

    btCollisionShape* shape = nullptr;
    auto build = [&](Collider& c, btVector3& center) -> btCollisionShape* {
        ShapeDesc desc;
        c.DescribeShape(desc);
        std::string problem;
        btCollisionShape* s = ShapeFactory::Build(desc, c.transform().lossyScale(), p, center, problem);
        if (!s) Log::Error("{}: {} is left out of the physics world: {}", c.path(), c.type().name, problem);
        return s;
    };
    if (p.parts.size() == 1 && &p.parts[0]->gameObject() == p.object) {
        // One collider on the body's own object: its shape, offset by its centre.
        btVector3 center;
        shape = build(*p.parts[0], center);
        if (shape) {
            p.offset = btTransform(btQuaternion::getIdentity(), center);
            p.children.push_back(p.parts[0]);
        }
    } else if (!p.parts.empty()) {
        auto compound = std::make_unique<btCompoundShape>();
        const Quat inv = glm::inverse(p.transform->rotation());
        const Vec3 origin = p.transform->position();
        for (Collider* c : p.parts) {
            btVector3 center;
            btCollisionShape* s = build(*c, center);
            if (!s) continue;
            const Transform& t = c->transform();
            btTransform local = bt::Pose(inv * (t.position() - origin), inv * t.rotation());
            compound->addChildShape(local * btTransform(btQuaternion::getIdentity(), center), s);
            p.children.push_back(c);
        }
        if (!p.children.empty()) {
            shape = compound.get();
            p.shapes.push_back(std::move(compound));
        }
    }
    if (!shape) {
        auto empty = std::make_unique<btEmptyShape>();
        shape = empty.get();
        p.shapes.push_back(std::move(empty));
    }
    p.collides = b.detectCollisions() && !p.children.empty();

    const bool kinematic = p.role == Role::Kinematic;
    const btScalar mass = kinematic ? 0 : b.mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic && !p.children.empty()) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    if (!p.children.empty()) {
        info.m_friction = p.children[0]->friction();
        info.m_restitution = p.children[0]->bounciness();
    }
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&p);
    const btTransform pose = PoseOf(*p.transform) * p.offset;
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    if (kinematic) {
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->setLinearVelocity(v);
        rb->setAngularVelocity(w);
    }
    if (!b.useGravity()) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    p.bullet = std::move(rb);
    AddToWorld(p);
    if (!b.useGravity()) p.rigid()->setGravity(btVector3(0, 0, 0));
    p.seenVersion = p.transform->version();
}

void PhysicsScene::Refresh() {
    const uint64_t key = HierarchyKey();
    if (key != _hierarchyKey) {
        _hierarchyKey = key;
        _resolveAll = true;
    }
    if (_pendingBodies.empty() && _pending.empty() && !_resolveAll && !_dirtyBodies) return;

    for (RigidBody* b : _pendingBodies) {
        PhysicsProxy& p = NewProxy();
        p.body = b;
        p.object = &b->gameObject();
        p.transform = &b->transform();
        p.owner = b->id();
        b->_proxy = &p;
        _bodies.push_back(&p);
        _bodyAt.emplace(p.object, b);
        p.dirty = true;
        _dirtyBodies = true;
    }
    if (!_pendingBodies.empty()) _resolveAll = true;
    _pendingBodies.clear();

    if (_resolveAll) {
        _resolveAll = false;
        for (Collider* c : _pending) c->_queued = false;
        _pending.clear();
        // Placing may rebuild bodies, never the list of live colliders.
        for (size_t i = 0; i < _live.size(); ++i) Place(*_live[i]);
    } else {
        // Placing never queues more.
        for (Collider* c : _pending) {
            c->_queued = false;
            Place(*c);
        }
        _pending.clear();
    }
    if (_dirtyBodies) {
        _dirtyBodies = false;
        for (PhysicsProxy* p : _bodies)
            if (p->dirty) RebuildBody(*p);
    }
}

// ---- each step ----

void PhysicsScene::Requeue(PhysicsProxy& p) {
    if (std::find(_requeue.begin(), _requeue.end(), &p) == _requeue.end()) _requeue.push_back(&p);
}

void PhysicsScene::WakeTouching(const btCollisionObject* o) {
    const int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
        if (other && other->getActivationState() == ISLAND_SLEEPING) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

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
            _world->updateSingleAabb(p.bullet.get());
            if (p.role == Role::Static) WakeTouching(p.bullet.get());
        }
    }
    if (_requeue.empty()) return;
    std::vector<PhysicsProxy*> again;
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

void PhysicsScene::Step(float dt) {
    Refresh();
    Sync();
    for (PhysicsProxy* p : _bodies) {
        btRigidBody* rb = p->rigid();
        if (!rb) continue;
        p->centerBefore = rb->getCenterOfMassPosition();
        if (p->role == Role::Kinematic) {
            // Bullet works a kinematic body's velocity out from the pose it was moved to.
            btVector3 w;
            btTransformUtil::calculateVelocity(rb->getInterpolationWorldTransform(), rb->getWorldTransform(), dt, p->linearBefore, w);
            p->angularBefore = w;
        } else {
            p->linearBefore = rb->getLinearVelocity();
            p->angularBefore = rb->getAngularVelocity();
        }
    }
    _world->stepSimulation(dt, 0, dt);
    for (PhysicsProxy* p : _bodies) {
        btRigidBody* rb = p->rigid();
        if (!rb || p->role != Role::Dynamic || !rb->isActive()) continue;
        const btTransform pose = rb->getWorldTransform() * p->offset.inverse();
        p->transform->SetPositionAndRotation(bt::FromBt(pose.getOrigin()), bt::FromBt(pose.getRotation()));
        p->seenVersion = p->transform->version();
    }
    _contacts.Collect(*this, *_dispatcher);
}

btVector3 PhysicsScene::VelocityAt(const PhysicsProxy& p, const btVector3& point) const {
    if (p.body) return p.VelocityAt(point);
    if (p.attached && p.attached->_proxy) return p.attached->_proxy->VelocityAt(point);
    if (p.role == Role::Mover)
        if (auto* m = dynamic_cast<CharacterMover*>(Object::Find(p.owner))) return bt::ToBt(m->velocity());
    return btVector3(0, 0, 0);
}

// ---- settings ----

Vec3 PhysicsScene::gravity() const { return bt::FromBt(_world->getGravity()); }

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

// ---- queries ----

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    Refresh();
    const float len = glm::length(direction);
    if (!math::IsFinite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0)) return false;
    const float reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    const Vec3 d = direction / len;
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + d * reach);
    RayQuery q(from, bt::ToBt(d), reach, QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers)});
    _broadphase->rayTest(from, to, q);
    if (!q.collider) return false;
    hit.collider = q.collider;
    hit.rigidbody = q.collider->attachedRigidbody();
    hit.distance = q.distance;
    hit.point = origin + d * hit.distance;
    hit.normal = glm::normalize(bt::FromBt(q.normal));
    return true;
}

bool PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers) {
    Refresh();
    const float len = glm::length(direction);
    if (!math::IsFinite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0) || !(radius > 0)) return false;
    const float reach = std::min(maxDistance, MAX_QUERY_DISTANCE);
    const Vec3 d = direction / len;
    const btTransform from(btQuaternion::getIdentity(), bt::ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), bt::ToBt(origin + d * reach));
    btSphereShape sphere(radius);
    SphereQuery q(from.getOrigin(), radius, QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers)});
    _world->convexSweepTest(&sphere, from, to, q);
    if (!q.hasHit() || !q.collider) return false;
    hit.collider = q.collider;
    hit.rigidbody = q.collider->attachedRigidbody();
    hit.distance = q.m_closestHitFraction * reach;
    hit.point = bt::FromBt(q.point);
    Vec3 n = glm::normalize(bt::FromBt(q.normal));
    hit.normal = glm::dot(n, d) > 0 ? -n : n;
    return true;
}

// ---- the character mover ----

bool PhysicsScene::SweepMover(const CharacterMover& mover, const Vec3& from, const Vec3& to, SweepHit& hit) {
    PhysicsProxy* p = mover._proxy;
    if (!p || from == to) return false;
    const auto* capsule = static_cast<const btConvexShape*>(p->bullet->getCollisionShape());
    MoverSweep q(MoverFilter{*this, p->owner, p->layer});
    const btTransform a(btQuaternion::getIdentity(), bt::ToBt(from)), b(btQuaternion::getIdentity(), bt::ToBt(to));
    _world->convexSweepTest(capsule, a, b, q);
    if (!q.hasHit() || !q.collider) return false;
    hit.collider = q.collider;
    hit.fraction = q.m_closestHitFraction;
    hit.point = bt::FromBt(q.point);
    Vec3 n = bt::FromBt(q.normal);
    const float nl = glm::length(n);
    n = nl > 1e-6f ? n / nl : -glm::normalize(to - from);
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
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(centre + total)));
        MoverOverlap q(MoverFilter{*this, p->owner, p->layer}, &o);
        _world->contactTest(&o, q);
        if (q.deepest <= 1e-4f) break;
        total += bt::FromBt(q.push) * (q.deepest + 1e-3f);
    }
    return total;
}

void PhysicsScene::PlaceMover(const CharacterMover& mover) {
    PhysicsProxy* p = mover._proxy;
    if (!p) return;
    p->bullet->setWorldTransform(PoseOf(*p->transform) * p->offset);
    _world->updateSingleAabb(p->bullet.get());
    p->seenVersion = p->transform->version();
}

}  // namespace engine
