/*
 * Tests how rigid bodies move, collide and share their pose with the scene's transforms. Each test
 * sets up boxes or compound bodies, runs frames of 0.02 s, then compares positions and velocities
 * with values worked out by hand. Dynamic bodies are driven by forces and gravity, kinematic ones
 * by their transforms, and the contact logs show what both sides of a collision were told.
 */
#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace physicstest {
namespace {

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, AFallingBoxRestsOnTheFloorAndReportsItsImpactOnceOnBothSides) {
    ContactLog& floorLog = Log(Floor());
    SceneObject& crate = Box("Crate", Vec3(0, 3, 0), Vec3(1), 5);
    ContactLog& crateLog = Log(crate);
    // Three seconds: the fall takes about 0.7 s and the rest lets the crate settle. Exactly one
    // event per side shows that lying on the floor does not report further impacts.
    Steps(150);

    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
    EXPECT_LT(math::Angle(crate.transform().rotation(), math::Identity()), 1.0f);
    ASSERT_EQ(crateLog.events, std::vector<std::string>{"collision:Floor"});
    ASSERT_EQ(floorLog.events, std::vector<std::string>{"collision:Crate"});
    // Dropped 2.5 m: it meets the floor at about 7 m/s, and the floor moves up towards it.
    const Collision& c = crateLog.collisions[0];
    // sqrt(2 * 9.81 * 2.5) is about 7.0 m/s. Gravity adds about 0.2 m/s per step, so the tolerance
    // of 0.25 leaves room for the step in which contact falls.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.25f);
    EXPECT_NEAR(floorLog.collisions[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    ASSERT_GT(c.contactCount, 0);
    // The normal points towards the object being told: up for the crate, down for the floor.
    EXPECT_GT(c.contacts[0].normal.y, 0.99f);
    EXPECT_LT(floorLog.collisions[0].contacts[0].normal.y, -0.99f);
    // The rigidbody field describes the other side. The floor has no body, so the crate receives
    // null, while the floor receives the crate's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(floorLog.collisions[0].rigidbody, crate.GetComponent<RigidBody>());
}

// The expected speeds follow from a push of 4, mass 2 and a step of 0.02 s. Force gives 4 / 2 *
// 0.02 = 0.04, Acceleration leaves out the mass and gives 0.08, Impulse leaves out the time and
// gives 2, and VelocityChange leaves out both and gives 4.
struct ForceCase {
    ForceMode mode;
    float expectedVx;  // after one step, mass 2, pushed with 4 along x
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMassAndTime) {
    SceneObject& o = Box("Puck", Vec3(0, 5, 0), Vec3(1), 2);
    auto* body = o.GetComponent<RigidBody>();
    body->SetUseGravity(false);
    Steps(1);
    body->AddForce(Vec3(4, 0, 0), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedVx, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.04f},
                                           ForceCase{ForceMode::Acceleration, 0.08f},
                                           ForceCase{ForceMode::Impulse, 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(RigidBodyTest, AnImpulseOffTheCentreAlsoSpinsTheBody) {
    SceneObject& o = Box("Puck", Vec3(0, 5, 0), Vec3(1), 2);
    auto* body = o.GetComponent<RigidBody>();
    body->SetUseGravity(false);
    Steps(1);
    // The point is 0.5 m above the centre. The speed is 1 / 2 = 0.5, and the torque, (0, 0.5, 0) x
    // (1, 0, 0), points along -z.
    body->AddForceAtPosition(Vec3(1, 0, 0), Vec3(0, 5.5f, 0), ForceMode::Impulse);
    // An impulse acts at once.
    EXPECT_NEAR(body->velocity().x, 0.5f, 1e-5f);
    EXPECT_LT(body->angularVelocity().z, -0.1f);  // pushed +x above the centre: turns about -z
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsTransformAndPushesLooseBodies) {
    SceneObject& pusher = Box("Pusher", Vec3(-3, 5, 0), Vec3(1), 1);
    auto* kinematic = pusher.GetComponent<RigidBody>();
    kinematic->SetIsKinematic(true);
    SceneObject& loose = Box("Loose", Vec3(0, 5, 0), Vec3(1), 1);
    loose.GetComponent<RigidBody>()->SetUseGravity(false);
    for (int i = 1; i <= 100; ++i) {
        // Moves 0.04 m per 0.02 s step, which is the 2 m/s expected below. The unit boxes meet
        // when their centres are 1 m apart, at x = -1 after 50 steps, so the second half of the
        // loop does the pushing.
        pusher.transform().SetPosition(Vec3(-3 + 0.04f * i, 5, 0));
        Steps(1);
        // The step must leave the transform of a kinematic body where it was put, even while it
        // pushes another body.
        ASSERT_NEAR(pusher.transform().position().x, -3 + 0.04f * i, 1e-5f);
    }
    EXPECT_NEAR(kinematic->velocity().x, 2.0f, 1e-3f);
    EXPECT_GT(loose.transform().position().x, 1.0f - 0.05f);
    EXPECT_GT(loose.GetComponent<RigidBody>()->velocity().x, 1.0f);
}

TEST_F(RigidBodyTest, MovingADynamicBodysTransformTeleportsIt) {
    SceneObject& o = Box("Crate", Vec3(0, 5, 0), Vec3(1), 1);
    Steps(10);
    o.transform().SetPosition(Vec3(7, 20, 0));
    Steps(1);
    EXPECT_NEAR(o.transform().position().x, 7.0f, 1e-5f);
    // The crate keeps its fall of about 2 m/s from the first ten steps, so one more step lowers it
    // by about 0.04 m; the tolerance allows for that.
    EXPECT_NEAR(o.transform().position().y, 20.0f, 0.1f);
}

TEST_F(RigidBodyTest, GravityAndCollisionsCanBeSwitchedOff) {
    Floor();
    SceneObject& floating = Box("Floating", Vec3(0, 2, 0), Vec3(1), 1);
    floating.GetComponent<RigidBody>()->SetUseGravity(false);
    SceneObject& ghost = Box("Ghost", Vec3(3, 2, 0), Vec3(1), 1);
    ghost.GetComponent<RigidBody>()->SetDetectCollisions(false);
    Steps(100);
    EXPECT_NEAR(floating.transform().position().y, 2.0f, 1e-5f);
    // In 2 s of free fall the ghost drops nearly 20 m, so it ends far below the floor unless
    // something stops it.
    EXPECT_LT(ghost.transform().position().y, -5.0f);  // through the floor

    // Gravity is changed while the bodies exist and must reach them too. One second at 1 m/s²
    // moves the box about 0.5 m along -z, and its height must not change.
    physics->SetGravity(Vec3(0, 0, -1));
    floating.GetComponent<RigidBody>()->SetUseGravity(true);
    Steps(50);
    EXPECT_NEAR(floating.transform().position().y, 2.0f, 1e-4f);
    EXPECT_LT(floating.transform().position().z, -0.4f);
}

TEST_F(RigidBodyTest, ABodyIsMadeOfTheCollidersBelowItAndTellsWhichOneWasHit) {
    SceneObject& cart = Object("Cart", Vec3(0, 5, 0));
    auto& body = cart.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    SceneObject& front = engine.activeScene().CreateObject("Front", &cart);
    front.transform().SetLocalPosition(Vec3(2, 0, 0));
    auto& frontBox = front.AddComponent<BoxCollider>();
    SceneObject& back = engine.activeScene().CreateObject("Back", &cart);
    back.transform().SetLocalPosition(Vec3(-2, 0, 0));
    auto& backBall = back.AddComponent<SphereCollider>();
    Steps(1);

    EXPECT_EQ(frontBox.attachedRigidbody(), &body);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(-2, 10, 0), Vec3(0, -1, 0), hit, 20, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.collider, &backBall);
    EXPECT_EQ(hit.rigidbody, &body);
    // The ball's top is at y = 5.5, so a ray from y = 10 travels 4.5. The hit names the child
    // collider that was struck and the parent's body.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(physics->Raycast(Vec3(2, 10, 0), Vec3(0, -1, 0), hit, 20, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.collider, &frontBox);

    // The body turns as one piece.
    body.SetAngularVelocity(Vec3(0, 1, 0));
    Steps(50);
    EXPECT_NEAR(glm::length(front.transform().position() - back.transform().position()), 4.0f, 1e-3f);
    // After one second at 1 rad/s the front, 2 m from the axis, has swung to about 2 * sin(1) =
    // 1.7 along z. The bound of 1 proves the turn without depending on its exact size.
    EXPECT_GT(std::abs(front.transform().position().z), 1.0f);

    // Without its body, each collider stays where it is.
    body.SetEnabled(false);
    EXPECT_EQ(frontBox.attachedRigidbody(), nullptr);
    const Vec3 resting = front.transform().position();
    Steps(5);
    EXPECT_EQ(front.transform().position(), resting);
    ASSERT_TRUE(physics->Raycast(resting + Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 20, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.collider, &frontBox);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// A prop carried by hand is a kinematic body moved by its transform; let go, it drops rather
// than flying off with the speed Bullet derived from the carrying, unless code gave it one.
TEST_F(RigidBodyTest, ABodyLeavingKinematicStartsWithItsOwnVelocityNotTheCarryingOne) {
    SceneObject& carried = Box("Carried", Vec3(0, 5, 0), Vec3(1), 1);
    SceneObject& thrown = Box("Thrown", Vec3(5, 5, 0), Vec3(1), 1);
    auto* a = carried.GetComponent<RigidBody>();
    auto* b = thrown.GetComponent<RigidBody>();
    a->SetIsKinematic(true);
    b->SetIsKinematic(true);
    for (int i = 1; i <= 10; ++i) {
        // 0.1 m per 0.02 s step is 5 m/s, the speed that must not survive the switch to dynamic.
        carried.transform().SetPosition(Vec3(0.1f * i, 5, 0));
        thrown.transform().SetPosition(Vec3(5 + 0.1f * i, 5, 0));
        Steps(1);
    }
    EXPECT_NEAR(a->velocity().x, 5.0f, 1e-3f) << "a carried body reports its carrying speed";
    a->SetIsKinematic(false);
    b->SetIsKinematic(false);
    // Set after leaving kinematic, so it must outlast the clearing of the carrying speed. Gravity
    // acts along y, which leaves x and z free to compare.
    b->SetVelocity(Vec3(0, 0, 3));
    Steps(1);
    EXPECT_NEAR(a->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().z, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace physicstest
