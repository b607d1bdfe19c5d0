#pragma once
// The Bullet side of the physics world: proxies for the enabled colliders and bodies, the copy
// of transforms into Bullet and back, queries, and the mover's sweeps. Physics sources only.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterMover;

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of the running engine's physics world, or null.
    static PhysicsScene* Current();

    // Component life: enabling only queues (the next refresh builds); disabling takes the
    // collider or body out at once, so nothing in the world points at a component that goes.
    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void ColliderChanged(Collider& c);
    void BodyEnabled(RigidBody& b);
    void BodyDisabled(RigidBody& b);
    void BodyChanged(RigidBody& b);  // kinematic, detection or mass switched
    // Brings the proxies up to date with what was enabled, changed or moved in the hierarchy.
    void Refresh();
    // Copies moved transforms into Bullet.
    void Sync();
    void Step(float dt);
    void Dispatch() { _contacts.Dispatch(); }

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (_layerMasks[static_cast<size_t>(a)] >> b) & 1u; }

    // `ignore`: the collider, body or mover whose shape the query passes through (the caster's).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers, ObjectId ignore = {});
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                    ObjectId ignore = {});

    // For the character mover: its capsule swept from `from` to `to` (capsule centres), against
    // solid colliders on the layers it collides with, not its own.
    struct SweepHit {
        Collider* collider = nullptr;
        Vec3 point{0};
        Vec3 normal{0};  // facing against the sweep
        float fraction = 1;
    };
    bool SweepMover(const CharacterMover& mover, const Vec3& from, const Vec3& to, SweepHit& hit);
    // How far to move the capsule (centre at `centre`) to leave whatever it overlaps.
    Vec3 Depenetrate(const CharacterMover& mover, const Vec3& centre);
    // Puts the mover's capsule where its transform is.
    void PlaceMover(const CharacterMover& mover);

    // The world velocity of the proxy's point p at the start of the step.
    btVector3 VelocityAt(const PhysicsProxy& proxy, const btVector3& p) const;
    static PhysicsProxy* ProxyOf(const btCollisionObject* o) {
        return static_cast<PhysicsProxy*>(o->getUserPointer());
    }
    btDiscreteDynamicsWorld& world() { return *_world; }
    size_t proxyCount() const { return _proxies.size(); }

private:
    struct Placement {
        RigidBody* body = nullptr;
        ObjectId owner;
        PhysicsProxy::Role role = PhysicsProxy::Role::Static;
    };
    class PairFilter;

    Placement Resolve(Collider& c) const;
    void Place(Collider& c);
    void Detach(Collider& c);
    PhysicsProxy& NewProxy();
    void FreeProxy(PhysicsProxy& p);
    void CreateLone(Collider& c, const Placement& where);
    void RebuildBody(PhysicsProxy& p);
    void AddToWorld(PhysicsProxy& p);
    void WakeTouching(const btCollisionObject* o);
    void Requeue(PhysicsProxy& p);
    uint64_t HierarchyKey() const;
    void AdoptExisting();

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<PairFilter> _filter;
    std::array<uint32_t, 32> _layerMasks;

    std::vector<std::unique_ptr<PhysicsProxy>> _proxies;
    std::vector<PhysicsProxy*> _bodies;
    std::vector<Transform*> _leftWorld;  // bodies that fell out this step; kept for its capacity
    std::vector<Collider*> _live;        // enabled colliders, in or waiting for the world
    std::vector<Collider*> _pending;
    std::vector<RigidBody*> _pendingBodies;
    std::vector<PhysicsProxy*> _requeue;
    std::unordered_map<const SceneObject*, RigidBody*> _bodyAt;
    std::unordered_map<const SceneObject*, CharacterMover*> _moverAt;
    uint64_t _hierarchyKey = 0;
    bool _resolveAll = false;
    bool _dirtyBodies = false;
    ContactTracker _contacts;
};

}  // namespace engine
