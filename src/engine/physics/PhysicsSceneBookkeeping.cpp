// PhysicsScene: which components are in the world, and the Bullet objects that stand for them.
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

// ---- component life ----

void PhysicsScene::ColliderEnabled(Collider& c) {
    // A second call changes nothing, so a collider stands in the live list once. Its index there
    // is kept on the collider so that leaving the list needs no search.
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
    // Removal without shifting: the last live collider takes the freed slot and learns its new
    // index. When c is itself the last one, this writes the same values back and the pop removes
    // it.
    Collider* last = _live.back();
    _live[c._liveIndex] = last;
    last->_liveIndex = c._liveIndex;
    _live.pop_back();
    if (c._queued) {
        c._queued = false;
        _pending.erase(std::remove(_pending.begin(), _pending.end(), &c), _pending.end());
    }
    auto it = _moverAt.find(&c.gameObject());
    // The map keeps the first mover registered for an object, so the entry is erased only if it is
    // this collider's own.
    if (it != _moverAt.end() && it->second == &c) {
        _moverAt.erase(it);
        _resolveAll = true;
    }
}

void PhysicsScene::ColliderChanged(Collider& c) {
    if (!c._live) return;
    // Detaching first is what forces a rebuild: Place returns early for a collider that already
    // has a fitting proxy or body, and would keep the old shape.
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
    // A body still waiting for its first refresh has no proxy, no entry in the object map and no
    // parts, so leaving the queue is all it needs.
    auto pend = std::find(_pendingBodies.begin(), _pendingBodies.end(), &b);
    if (pend != _pendingBodies.end()) {
        _pendingBodies.erase(pend);
        return;
    }
    auto it = _bodyAt.find(&b.gameObject());
    if (it != _bodyAt.end() && it->second == &b) _bodyAt.erase(it);
    if (PhysicsProxy* p = b._proxy) {
        if (btRigidBody* rb = p->rigid()) {
            // Saved while the Bullet body still exists. If the component is enabled again, its new
            // proxy has no old Bullet body to read from, and RebuildBody starts from these values.
            b._velocity = bt::FromBt(rb->getLinearVelocity());
            b._angularVelocity = bt::FromBt(rb->getAngularVelocity());
        }
        // Its colliders stay in the world on their own.
        for (Collider* c : p->parts) {
            // Unlinked by hand instead of through Detach, which would edit the parts list under
            // this loop. Once queued, the next refresh places each collider again, either alone or
            // in a body further up the hierarchy.
            c->_body = nullptr;
            if (!c->_queued) {
                c->_queued = true;
                _pending.push_back(c);
            }
        }
        p->parts.clear();
        // Triggers and meshes that rode on the body keep their own proxies, so their pointer to it
        // is cleared here.
        for (auto& lone : _proxies)
            if (lone->attached == &b) lone->attached = nullptr;
        // The proxy must leave the body list before FreeProxy, which destroys it.
        _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), p), _bodies.end());
        FreeProxy(*p);
        b._proxy = nullptr;
    }
    _resolveAll = true;  // triggers and meshes that moved with it
}

void PhysicsScene::BodyChanged(RigidBody& b) {
    // A body without a proxy needs no mark: its settings are read when the next refresh builds it.
    if (!b._proxy) return;
    b._proxy->dirty = true;
    _dirtyBodies = true;
    _resolveAll = true;  // lone colliders riding on it change role
}

// ---- placing colliders ----

PhysicsScene::Placement PhysicsScene::Resolve(Collider& c) const {
    // The nearest body or mover wins, looked for from the collider's own object upwards, with a
    // body going before a mover on the same object. A collider with neither above it owns itself
    // and stays Static.
    Placement where;
    // A mover always stands for itself, even with a rigid body on its object or above it.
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
    // Only solid colliders other than meshes are merged into a body's shape. A trigger or mesh
    // under a body gets a proxy of its own, but shares the body's owner id, so the two never form
    // a pair.
    const bool part = where.body && !c.isTrigger() && !dynamic_cast<MeshCollider*>(&c);
    if (part) {
        // A part already in the right body returns before anything is marked dirty, so placing
        // every live collider again does not rebuild every body.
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
    // Owner and role are all that is compared. A trigger under a body switched from kinematic to
    // dynamic keeps its owner but changes role, so it is made anew.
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
            // Both lists must forget the collider at once, as it may be about to go. In `children`
            // it is nulled rather than erased, because positions there have to match the
            // compound's child numbers.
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
        // Done before the removal, because taking an object out of a Bullet world also drops its
        // pairs and contacts.
        WakeTouching(p.bullet.get());
        _world->removeCollisionObject(p.bullet.get());
    }
    _requeue.erase(std::remove(_requeue.begin(), _requeue.end(), &p), _requeue.end());
    const size_t i = p.index;
    // Swap and pop: with five proxies, freeing index 1 moves the one at index 4 there and corrects
    // its index. The pop destroys p, so callers must drop their pointers to it and not touch it
    // again.
    std::swap(_proxies[i], _proxies.back());
    _proxies[i]->index = i;
    _proxies.pop_back();
}

void PhysicsScene::AddToWorld(PhysicsProxy& p) {
    // One bit per layer: layer 3 gives group 8. The shift is unsigned so that layer 31 is valid
    // too.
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
        // A shape that can't be built leaves the collider live but without a proxy, so a later
        // pass over all live colliders tries it again.
        Log::Error("{}: {} is left out of the physics world: {}", c.path(), c.type().name, problem);
        FreeProxy(p);
        return;
    }
    // The shape is built around its own centre, and the offset carries that centre. For an
    // unrotated object at (0, 2, 0) with centre (0, 1, 0), the Bullet object sits at (0, 3, 0).
    p.offset = btTransform(btQuaternion::getIdentity(), center);
    p.bullet = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.bullet;
    o.setCollisionShape(shape);
    o.setUserPointer(&p);
    o.setWorldTransform(PoseOf(*p.transform) * p.offset);
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    // Even under a dynamic body a lone collider is kinematic to Bullet: it follows its transform
    // and is not moved by the solver.
    int flags =
        p.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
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
    // A dynamic body rebuilt keeps flying; one leaving kinematic starts with the velocity it had
    // when it became kinematic (or that code gave it since), not the one Bullet derived from
    // where its transform was carried: a prop let go from the hand drops.
    btVector3 v = bt::ToBt(b._velocity), w = bt::ToBt(b._angularVelocity);
    if (btRigidBody* old = p.rigid()) {
        // The role still describes the old Bullet body here; it is read again from the component
        // only further down.
        if (p.role == Role::Dynamic) {
            v = old->getLinearVelocity();
            w = old->getAngularVelocity();
        }
        _world->removeRigidBody(old);
    }
    // The Bullet body goes before the shapes it points at. The proxy itself stays, so pointers to
    // it remain valid through a rebuild.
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
        // Child poses are relative to the body's position and rotation, without its scale, since
        // each shape is built with its collider's full world scale. With an unrotated body at (1,
        // 0, 0), a collider at (3, 0, 0) lands at (2, 0, 0).
        const Quat inv = glm::inverse(p.transform->rotation());
        const Vec3 origin = p.transform->position();
        for (Collider* c : p.parts) {
            btVector3 center;
            btCollisionShape* s = build(*c, center);
            if (!s) continue;
            const Transform& t = c->transform();
            btTransform local = bt::Pose(inv * (t.position() - origin), inv * t.rotation());
            compound->addChildShape(local * btTransform(btQuaternion::getIdentity(), center), s);
            // Pushed only together with a child shape, so that child i of the compound is
            // `children[i]` even when a collider before it failed to build.
            p.children.push_back(c);
        }
        if (!p.children.empty()) {
            shape = compound.get();
            p.shapes.push_back(std::move(compound));
        }
    }
    // Bullet needs a shape on every body. Without a usable collider the body gets an empty one and
    // makes no pairs, yet can still move.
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
    // A Bullet body has one friction and one restitution, so the first child's values hold for the
    // whole compound.
    if (!p.children.empty()) {
        info.m_friction = p.children[0]->friction();
        info.m_restitution = p.children[0]->bounciness();
    }
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&p);
    const btTransform pose = PoseOf(*p.transform) * p.offset;
    rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the change between this pose and the current
    // one. Left at identity, it would give a false jump from the origin on the first step.
    rb->setInterpolationWorldTransform(pose);
    if (kinematic) {
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->setLinearVelocity(v);
        rb->setAngularVelocity(w);
    }
    // The flag has to be set before the body is added, because adding it gives it the world's
    // gravity otherwise.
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
    // The usual case: nothing was enabled, changed or moved in the hierarchy, so the refresh costs
    // a few checks.
    if (_pendingBodies.empty() && _pending.empty() && !_resolveAll && !_dirtyBodies) return;

    // Bodies are registered before any collider is placed, so that Resolve finds them in the map.
    // Their Bullet objects come last, once their parts are known.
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
        // Queued colliders are live ones too, so the pass over the live list covers them and the
        // queue can simply be emptied.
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
    // Rebuilding after all placing means that a body gaining five colliders in one refresh is
    // built once, not five times.
    if (_dirtyBodies) {
        _dirtyBodies = false;
        for (PhysicsProxy* p : _bodies)
            if (p->dirty) RebuildBody(*p);
    }
}

}  // namespace engine
