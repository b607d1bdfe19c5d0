/*
 * Collect gathers Bullet's contact points into a sorted list of collider pairs, merges it with the
 * list from the step before and queues an event for what began, for triggers that still overlap
 * and for triggers that ended. Dispatch plays that queue to the components on both sides. The
 * events hold plain pointers into the two pair lists, so Dispatch has to run before the next
 * Collect. Clear also forgets the earlier pairs, after which those still touching count as new.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// The index fills the high half and the generation the low one, so index 2, generation 3 gives
// 0x200000003. An index used again with another generation is therefore a different collider here.
uint64_t KeyOf(const Collider& c) {
    ObjectId id = c.id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

bool Before(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1) {
    return a0 != b0 ? a0 < b0 : a1 < b1;
}

// Calls `hook` on every enabled component of the collider's object and, when it belongs to a
// body on another object, of the body's object too.
template <typename F>
void ForEachReceiver(Collider& self, const char* name, F&& hook) {
    SceneObject* targets[2] = {&self.gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, or its components
    // would get the hook twice.
    if (RigidBody* body = self.attachedRigidbody())
        if (&body->gameObject() != targets[0]) targets[1] = &body->gameObject();
    for (SceneObject* o : targets) {
        if (!o) continue;
        // Hooks may add components: read the size each time.
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.isActiveAndEnabled()) Engine::Guard(c, name, hook);
        }
    }
}

bool InWorld(const Collider* c) {
    return c && c->isActiveAndEnabled();
}

}  // namespace

ContactTracker::ContactTracker() {
    _previous.reserve(RESERVED_PAIRS);
    _current.reserve(RESERVED_PAIRS);
    // A pair found in one list queues at most one event and a pair in both at most two, so the
    // events never outnumber the entries of the two lists together.
    _events.reserve(2 * RESERVED_PAIRS);
}

void ContactTracker::Clear() {
    _previous.clear();
    _current.clear();
    _events.clear();
}

void ContactTracker::Collect(const PhysicsScene& scene, btDispatcher& dispatcher) {
    _current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const PhysicsProxy* a = PhysicsScene::ProxyOf(m->getBody0());
        const PhysicsProxy* b = PhysicsScene::ProxyOf(m->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Points are gathered per manifold: the search below starts here, so a pair met in an
        // earlier manifold gets a second entry, which the unique step removes after sorting.
        const size_t first = _current.size();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            // Triggers report exact overlap only; solid pairs count from first contact.
            if (trigger && cp.getDistance() >= 0) continue;
            Collider* ca = a->ColliderAt(cp.m_index0);
            Collider* cb = b->ColliderAt(cp.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Bullet may name the two sides in either order. Putting the smaller key first gives a
            // pair the same identity in each step, which the merge below relies on.
            const bool swapped = KeyOf(*ca) > KeyOf(*cb);
            const uint64_t k0 = swapped ? KeyOf(*cb) : KeyOf(*ca);
            const uint64_t k1 = swapped ? KeyOf(*ca) : KeyOf(*cb);
            Pair* pair = nullptr;
            for (size_t k = first; k < _current.size(); ++k)
                if (_current[k].key0 == k0 && _current[k].key1 == k1) pair = &_current[k];
            if (!pair) {
                pair = &_current.emplace_back();
                pair->key0 = k0;
                pair->key1 = k1;
                pair->trigger = trigger;
                pair->c0 = swapped ? cb : ca;
                pair->c1 = swapped ? ca : cb;
                if (!trigger) {
                    btVector3 va = scene.VelocityAt(*a, cp.getPositionWorldOnA());
                    btVector3 vb = scene.VelocityAt(*b, cp.getPositionWorldOnB());
                    // Stored as c1's velocity minus c0's. When swapped, c1 is a and c0 is b, hence
                    // va - vb. Only the point that creates the pair sets it.
                    pair->relativeVelocity = bt::FromBt(swapped ? va - vb : vb - va);
                }
            }
            // Points beyond the array's four are dropped; the pair itself still counts.
            if (pair->count < static_cast<int>(pair->points.size())) {
                Point& p = pair->points[static_cast<size_t>(pair->count++)];
                p.point = bt::FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from B to A.
                const Vec3 normalOnB = bt::FromBt(cp.m_normalWorldOnB);
                // Unswapped, c0 is A, so the direction from B to A already runs from c1 to c0;
                // swapped, it has to be turned round.
                p.normal = swapped ? -normalOnB : normalOnB;
                p.separation = cp.getDistance();
            }
        }
    }
    // The merge below walks both lists in step and needs them in the same key order; sorting also
    // puts equal pairs side by side, as std::unique requires.
    std::sort(_current.begin(), _current.end(),
              [](const Pair& x, const Pair& y) { return Before(x.key0, x.key1, y.key0, y.key1); });
    // One collider pair can show up in more than one manifold; keep the first.
    _current.erase(
        std::unique(_current.begin(), _current.end(),
                    [](const Pair& x, const Pair& y) { return x.key0 == y.key0 && x.key1 == y.key1; }),
        _current.end());

    _events.clear();
    size_t i = 0, j = 0;
    // Takes the smaller key at the front of the two lists. With previous pairs 1-2 and 3-4 and
    // current pairs 3-4 and 5-6, 1-2 has ended, 3-4 goes on and 5-6 is new.
    while (i < _current.size() || j < _previous.size()) {
        if (j == _previous.size() || (i < _current.size() && Before(_current[i].key0, _current[i].key1,
                                                                    _previous[j].key0, _previous[j].key1))) {
            const Pair& p = _current[i++];
            _events.push_back({p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, &p});
        } else if (i == _current.size() ||
                   Before(_previous[j].key0, _previous[j].key1, _current[i].key0, _current[i].key1)) {
            const Pair& p = _previous[j++];
            // Solid contacts have no exit event, so their end passes silently.
            if (p.trigger) _events.push_back({Kind::TriggerExit, &p});
        } else {
            // A pair that is solid in both lists matches neither branch below and queues nothing:
            // a solid contact is reported once, when it starts.
            const Pair& p = _current[i++];
            const Pair& was = _previous[j++];
            // A collider switching between trigger and solid ends one kind of contact and starts the other.
            if (p.trigger && was.trigger) {
                _events.push_back({Kind::TriggerStay, &p});
            } else if (p.trigger != was.trigger) {
                // The exit goes first. A trigger turned solid gives TriggerExit and then
                // CollisionEnter; a solid turned trigger gives TriggerEnter alone.
                if (was.trigger) _events.push_back({Kind::TriggerExit, &was});
                _events.push_back({p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, &p});
            }
        }
    }
    // The events point into both lists: keep them until Dispatch; the next Collect reuses them.
    std::swap(_previous, _current);
}

// `first` says that self is the pair's c0. The stored velocity and normals are already in c0's
// view, and c1 gets them negated: if c0 rests and c1 falls at (0, -3, 0), c0 is told (0, -3, 0)
// and c1 (0, 3, 0).
void ContactTracker::DeliverCollision(Collider& self, Collider& other, const Pair& pair, bool first) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = first ? pair.relativeVelocity : -pair.relativeVelocity;
    c.contactCount = pair.count;
    for (int k = 0; k < pair.count; ++k) {
        const Point& p = pair.points[static_cast<size_t>(k)];
        ContactPoint& cp = c.contacts[static_cast<size_t>(k)];
        cp.point = p.point;
        cp.normal = first ? p.normal : -p.normal;
        cp.separation = p.separation;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
    }
    ForEachReceiver(self, "OnCollisionEnter", [&](Component& x) { x.OnCollisionEnter(c); });
}

void ContactTracker::Dispatch() {
    // Hooks may switch colliders off or destroy their objects: look again before each call.
    for (const Event& e : _events) {
        Collider* a = e.pair->c0.Get();
        Collider* b = e.pair->c1.Get();
        // The hooks take the other collider by reference, so a pair with either one gone is
        // skipped, exits included.
        if (!a || !b) continue;
        switch (e.kind) {
            case Kind::TriggerEnter:
            case Kind::TriggerStay: {
                const bool enter = e.kind == Kind::TriggerEnter;
                const char* name = enter ? "OnTriggerEnter" : "OnTriggerStay";
                if (!InWorld(a) || !InWorld(b)) break;
                ForEachReceiver(*a, name,
                                [&](Component& x) { enter ? x.OnTriggerEnter(*b) : x.OnTriggerStay(*b); });
                // The hooks on a's side have just run and may have disabled either collider; b's
                // side then gets no call.
                if (!InWorld(a) || !InWorld(b)) break;
                ForEachReceiver(*b, name,
                                [&](Component& x) { enter ? x.OnTriggerEnter(*a) : x.OnTriggerStay(*a); });
                break;
            }
            case Kind::TriggerExit:
                // Whoever is still in the world hears that the other left, also when it left by
                // being switched off.
                if (InWorld(a))
                    ForEachReceiver(*a, "OnTriggerExit", [&](Component& x) { x.OnTriggerExit(*b); });
                if (InWorld(b))
                    ForEachReceiver(*b, "OnTriggerExit", [&](Component& x) { x.OnTriggerExit(*a); });
                break;
            case Kind::CollisionEnter:
                if (!InWorld(a) || !InWorld(b)) break;
                DeliverCollision(*a, *b, *e.pair, true);
                if (!InWorld(a) || !InWorld(b)) break;
                DeliverCollision(*b, *a, *e.pair, false);
                break;
        }
    }
    _events.clear();
}

}  // namespace engine
