/*
 * Scene-building helpers shared by the physics tests. The constructor registers a physics world
 * with the engine, the builders put objects into the active scene, and Steps drives the frames in
 * which contacts reach a ContactLog.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace physicstest {

using namespace engine;

void ContactLog::Note(const char* what, Collider& other) {
    events.push_back(std::string(what) + ":" + other.gameObject().name());
}

long ContactLog::Count(const std::string& event) const {
    // Matches the whole string, so "enter:Block" does not count "enter:Block2".
    return std::count(events.begin(), events.end(), event);
}

PhysicsTest::PhysicsTest() : physics(std::make_unique<PhysicsWorld>()) {
    engine.AddModule(physics.get());
}

PhysicsTest::~PhysicsTest() {
    // physics is declared after engine and so is destroyed first; the engine must let go of the
    // raw pointer before that.
    engine.RemoveModule(physics.get());
}

SceneObject& PhysicsTest::Object(const std::string& name, const Vec3& position) {
    SceneObject& o = engine.activeScene().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
}

SceneObject& PhysicsTest::Box(const std::string& name, const Vec3& position, const Vec3& size, float mass) {
    SceneObject& o = Object(name, position);
    o.AddComponent<BoxCollider>().SetSize(size);
    if (mass > 0) o.AddComponent<RigidBody>().SetMass(mass);
    return o;
}

SceneObject& PhysicsTest::Floor() {
    return Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
}

CharacterMover& PhysicsTest::Mover(const Vec3& feet) {
    // The object's position is the middle of the 2 m tall mover, hence 1 m above the feet.
    SceneObject& o = Object("Player", feet + Vec3(0, 1, 0));
    return o.AddComponent<CharacterMover>();
}

void PhysicsTest::Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
}

ZV_COMPONENT(ContactLog, Component)

}  // namespace physicstest
