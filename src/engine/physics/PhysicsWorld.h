#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsScene;

// The physics service: Bullet behind the engine's own components and queries. Each fixed step
// it copies moved transforms into the world, steps it, writes dynamic bodies back, and then
// (after the step, never inside it) calls trigger enter/stay/exit and collision-enter hooks on
// the components of both objects, and of the bodies they belong to.
//
// Queries ignore every collider that already contains their start: the ray's origin, or the
// sphere at its starting point. Mesh colliders have no inside; rays and spheres meet only their
// front faces. The world sees transforms as they were at the last step or query; a query first
// takes in colliders switched on or off since.
class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine; null when there is none.
    static PhysicsWorld* Current();

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    // What UseGlobal means for queries.
    bool queriesHitTriggers = true;
    // Objects on layers a and b pass through each other (both ways).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Closest hit along `direction` within maxDistance, on layers in layerMask. A cast from inside
    // its caster names it as `ignore` (a collider, a body or a character mover): its shape is left
    // out before any test, instead of being found and thrown away.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                 const Component* ignore = nullptr);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                    const Component* ignore = nullptr);

    // Copies every moved transform into the world now instead of at the next step.
    void SyncTransforms();

    void PhysicsStep(float dt) override;
    void AfterPhysicsStep() override;

    PhysicsScene& scene() { return *_scene; }

private:
    std::unique_ptr<PhysicsScene> _scene;
};

}  // namespace engine
