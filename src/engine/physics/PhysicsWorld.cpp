/*
 * Registers the physics service and passes its calls on to the one PhysicsScene it owns. At
 * start-up the registrar builds the world and applies the project's ignored layer pairs, and the
 * constructor makes that world reachable through Current. In each fixed step PhysicsStep simulates
 * and gathers contacts, and AfterPhysicsStep then dispatches them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <stdexcept>

#include "engine/core/ModuleRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

namespace {
// One engine runs at a time, and it has at most one physics world.
PhysicsWorld* g_world = nullptr;

// The service starts with the project's layer pairs that pass through each other.
const ModuleRegistrar physicsModule("physics", 20, [](const ModuleConfig&) {
    auto world = std::make_unique<PhysicsWorld>();
    for (const auto& [a, b] : PhysicsSettings::OfProject().ignoredPairs) world->IgnoreLayerCollision(a, b);
    return world;
});
}  // namespace

PhysicsWorld::PhysicsWorld() {
    // The world is published before its scene exists, so scene() must not be used until the next
    // line has run.
    g_world = this;
    _scene = std::make_unique<PhysicsScene>();
}

PhysicsWorld::~PhysicsWorld() {
    // Only the current world clears the pointer, and it does so before the scene goes, so teardown
    // code finds no world instead of a half-destroyed one.
    if (g_world == this) g_world = nullptr;
    _scene.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

Vec3 PhysicsWorld::gravity() const {
    return _scene->gravity();
}
void PhysicsWorld::SetGravity(const Vec3& g) {
    if (!math::IsFinite(g)) throw std::invalid_argument("gravity must be finite");
    _scene->SetGravity(g);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    _scene->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer is a bit position in a 32-bit mask, so 31 is the highest.
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::invalid_argument("layers are 0..31");
    return !_scene->LayersCollide(a, b);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers, const Component* ignore) {
    // The scene resolves UseGlobal from its own copy of the flag. Copying it for each query lets a
    // change here count from the next cast.
    _scene->queriesHitTriggers = queriesHitTriggers;
    // An empty id leaves nobody out, because QueryFilter compares owners only when the id is set.
    return _scene->Raycast(origin, direction, hit, maxDistance, layerMask, triggers,
                           ignore ? ignore->id() : ObjectId{});
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                              const Component* ignore) {
    _scene->queriesHitTriggers = queriesHitTriggers;
    return _scene->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers,
                              ignore ? ignore->id() : ObjectId{});
}

void PhysicsWorld::SyncTransforms() {
    // Same order as in Step: pending changes are taken in before poses are copied.
    _scene->Refresh();
    _scene->Sync();
}

void PhysicsWorld::PhysicsStep(float dt) {
    _scene->Step(dt);
}
void PhysicsWorld::AfterPhysicsStep() {
    _scene->Dispatch();
}

}  // namespace engine
