#pragma once
// Builds small physics scenes in code: an engine with its physics world, objects with
// colliders and bodies, and a component that writes down every contact it hears of.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physicstest {

// Notes "enter:Other", "stay:Other", "exit:Other", "collision:Other" and "hit:Other".
class ContactLog : public engine::Component {
public:
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;
    std::vector<engine::MoverHit> hits;

    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("collision", *c.collider);
        collisions.push_back(c);
    }
    void OnMoverHit(const engine::MoverHit& h) override {
        Note("hit", *h.collider);
        hits.push_back(h);
    }
    long Count(const std::string& event) const;

private:
    void Note(const char* what, engine::Collider& other);
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    engine::SceneObject& Object(const std::string& name, const engine::Vec3& position);
    // A box collider, alone or (mass > 0) on a dynamic body.
    engine::SceneObject& Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                             float mass = 0);
    engine::SceneObject& Floor();                             // 40 x 40, top at y = 0
    engine::CharacterMover& Mover(const engine::Vec3& feet);  // height 2, radius 0.5, feet at `feet`
    ContactLog& Log(engine::SceneObject& o) { return o.AddComponent<ContactLog>(); }
    void Steps(int n);  // n frames of one physics step each

    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> physics;
};

}  // namespace physicstest
