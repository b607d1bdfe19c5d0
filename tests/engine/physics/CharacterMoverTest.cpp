/*
 * Moves a character capsule against boxes and ramps and checks where it ends, which collision
 * flags it returns and which contacts are logged. The fixture sets the mover on the floor first,
 * so each test begins with a floor hit already in the log. Results of a move are read straight
 * after the call; the tests that involve triggers or rigid bodies also step the physics.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace physicstest {
namespace {

class CharacterMoverTest : public PhysicsTest {
protected:
    CharacterMoverTest() {
        Floor();
        mover = &Mover(Vec3(0, 0.5f, 0));
        log = &Log(mover->gameObject());
        Steps(1);
        // Settles the mover on the floor and logs the first floor hit, which is why the standing
        // test counts 2 after a single move of its own.
        mover->Move(Vec3(0, -1, 0));
    }
    // Searches from the newest hit back, and throws if there is none so that the test fails with
    // the collider's name.
    const MoverHit& LastHit(const std::string& name) const {
        for (auto it = log->hits.rbegin(); it != log->hits.rend(); ++it)
            if (it->collider->gameObject().name() == name) return *it;
        throw std::logic_error("never hit " + name);
    }
    Vec3 Feet() const { return mover->transform().position() - Vec3(0, 1, 0); }
    // `count` moves of `each`, the way a controller moves it once a step.
    CollisionFlags Walk(const Vec3& each, int count) {
        // Only the flags of the last move come back; a contact made earlier in the walk does not
        // show in them.
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < count; ++i) f = mover->Move(each);
        return f;
    }
    // The centre lies half the length (3 m) up the slope from (1, 0), then half the thickness (0.1
    // m) down along the surface normal. At 20 degrees that is x = 1 + 2.82 + 0.03 = 3.85 and y =
    // 1.03 - 0.09 = 0.93. The z argument sets ramps side by side.
    SceneObject& Ramp(float degrees, float z = 0) {
        const float a = degrees * math::DEG2RAD;
        // A 6 m slab whose top surface starts on the floor at x = 1 and rises towards +x.
        SceneObject& r = Box(
            "Ramp", Vec3(1 + 3 * std::cos(a) + 0.1f * std::sin(a), 3 * std::sin(a) - 0.1f * std::cos(a), z),
            Vec3(6, 0.2f, 4));
        r.transform().SetRotation(math::Euler(Vec3(0, 0, degrees)));
        return r;
    }
    CharacterMover* mover;
    ContactLog* log;
};

TEST_F(CharacterMoverTest, StandsOnTheFloorASkinAboveIt) {
    EXPECT_EQ(mover->Move(Vec3(0, -0.2f, 0)), CollisionFlags::Below);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(Feet().y, mover->skinWidth, 2e-3f);
    EXPECT_EQ(log->Count("hit:Floor"), 2);
    // The direction is reported at unit length, although the move was only 0.2 long.
    EXPECT_EQ(log->hits.back().moveDirection, Vec3(0, -1, 0));
}

TEST_F(CharacterMoverTest, AWallStopsItAndItSlidesAlong) {
    Box("Wall", Vec3(2, 2, 0), Vec3(1, 4, 20));
    // Drops the fixture's own floor hit, so the count below can be exactly one for each of the 30
    // moves.
    log->events.clear();
    const CollisionFlags f = Walk(Vec3(0.1f, -0.1f, 0.1f), 30);
    EXPECT_EQ(f, CollisionFlags::Sides | CollisionFlags::Below);
    // The wall's face is at 2 - 0.5 = 1.5; the capsule's radius of 0.5 and the skin come off that.
    EXPECT_NEAR(Feet().x, 1.5f - 0.5f - mover->skinWidth, 0.01f);
    EXPECT_NEAR(Feet().z, 3.0f, 0.05f);  // the sideways part is kept
    // Velocity is displacement over the 0.02 s step: 0.1 / 0.02 = 5 m/s along the wall.
    EXPECT_NEAR(mover->velocity().z, 0.1f / 0.02f, 0.1f);
    // Each move tells each collider it touched once.
    EXPECT_EQ(log->Count("hit:Floor"), 30);
    // The mover needs about ten of the 30 moves to cover the 1 m to the wall, which leaves at
    // least 20 touching it.
    EXPECT_GE(log->Count("hit:Wall"), 20);
    const MoverHit& h = LastHit("Wall");
    EXPECT_EQ(h.controller, mover);
    EXPECT_NEAR(h.normal.x, -1.0f, 0.01f);
    EXPECT_GT(h.moveDirection.z, 0.5f);
}

TEST_F(CharacterMoverTest, AMoveThatWouldEndTouchingAWallStopsASkinShort) {
    Box("Wall", Vec3(2, 2, 0), Vec3(1, 4, 20));  // face at x = 1.5: ten moves end touching it
    const CollisionFlags f = Walk(Vec3(0.1f, -0.1f, 0), 10);
    EXPECT_NEAR(Feet().x, 1.5f - 0.5f - mover->skinWidth, 1e-3f);
    EXPECT_EQ(f, CollisionFlags::Sides | CollisionFlags::Below);
}

struct LedgeCase {
    const char* name;
    float height;
    bool climbs;
};

class LedgeTest : public CharacterMoverTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, StepsUpOnlyAsHighAsItsStepOffset) {
    const float h = GetParam().height;
    Box("Ledge", Vec3(3, h / 2, 0), Vec3(3, h, 4));
    // Forty moves cover 4 m. The ledge runs from x = 1.5 to 4.5, so a mover that climbs is still
    // on top at the end.
    Walk(Vec3(0.1f, -0.2f, 0), 40);
    if (GetParam().climbs) {
        EXPECT_NEAR(Feet().y, h + mover->skinWidth, 0.01f);
        EXPECT_GT(Feet().x, 3.5f);
        EXPECT_TRUE(mover->isGrounded());
    } else {
        EXPECT_NEAR(Feet().y, mover->skinWidth, 0.01f);
        EXPECT_NEAR(Feet().x, 1.5f - 0.5f - mover->skinWidth, 0.01f);
        EXPECT_EQ(mover->collisionFlags(), CollisionFlags::Sides | CollisionFlags::Below);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, LedgeTest,
                         ::testing::Values(LedgeCase{"kerb", 0.2f, true}, LedgeCase{"ledge", 1.0f, false}),
                         [](const ::testing::TestParamInfo<LedgeCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(CharacterMoverTest, ClimbsSlopesUpToItsLimitOnly) {
    Ramp(20);
    Walk(Vec3(0.1f, -0.2f, 0), 40);
    EXPECT_GT(Feet().x, 3.9f);
    // At x = 4 the surface is 3 * tan(20°), about 1.09 m high. The tolerance covers the skin and
    // the round underside, which touches the slope off centre and holds the feet slightly above
    // it.
    EXPECT_NEAR(Feet().y, (Feet().x - 1) * std::tan(20 * math::DEG2RAD), 0.15f);
    EXPECT_TRUE(mover->isGrounded());

    // Ramps are 4 m wide in z, so this one spans 4 to 8 and stays clear of the first, which spans
    // -2 to 2.
    SceneObject& steep = Ramp(60, 6);
    (void)steep;
    mover->transform().SetPosition(Vec3(0, 1.05f, 6));
    Walk(Vec3(0.1f, -0.2f, 0), 40);
    EXPECT_LT(Feet().y, 0.3f);
    EXPECT_LT(Feet().x, 1.2f);
}

TEST_F(CharacterMoverTest, AHeadAgainstACeilingGivesAbove) {
    Box("Ceiling", Vec3(0, 3, 0), Vec3(4, 1, 4));  // underside at 2.5
    EXPECT_EQ(mover->Move(Vec3(0, 1, 0)), CollisionFlags::Above);
    // The head is 1 m above the centre, so the rise ends after just under 0.5 m of the 1 m asked
    // for.
    EXPECT_NEAR(mover->transform().position().y + 1, 2.5f - mover->skinWidth, 0.01f);
    EXPECT_FALSE(mover->isGrounded());
}

TEST_F(CharacterMoverTest, WalkingOffAnEdgeLeavesTheGround) {
    Box("Platform", Vec3(-3, 1.5f, 0), Vec3(6, 3, 4));  // top at 3, edge at x = 0
    mover->transform().SetPosition(Vec3(-1, 4.2f, 0));
    Walk(Vec3(0, -0.3f, 0), 2);
    ASSERT_TRUE(mover->isGrounded());
    // Ends near x = 1, past the edge by more than the radius. Falling through all 20 moves would
    // take the feet down 2 m to about 1, so staying above 1.5 shows that the platform carried it
    // part of the way.
    Walk(Vec3(0.1f, -0.1f, 0), 20);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_LT(Feet().y, 3.0f);
    EXPECT_GT(Feet().y, 1.5f);
}

TEST_F(CharacterMoverTest, ADisplacementThatIsNotFiniteMovesNothingAndLogsOneError) {
    const Vec3 before = mover->transform().position();
    const size_t lines = LogCapture::Lines().size();
    EXPECT_EQ(mover->Move(Vec3(NAN, 0, 0)), CollisionFlags::None);
    EXPECT_EQ(mover->Move(Vec3(0, INFINITY, 0)), CollisionFlags::None);
    EXPECT_EQ(mover->transform().position(), before);
    EXPECT_EQ(LogCapture::ExpectFailures("not finite", lines), 2);
    // Each refused move adds one line and nothing else is logged, so the total grows by exactly
    // two.
    EXPECT_EQ(LogCapture::Lines().size(), lines + 2);
}

TEST_F(CharacterMoverTest, FiresTriggersLikeABody) {
    SceneObject& volume = Box("Volume", Vec3(3, 1, 0), Vec3(1, 2, 4));
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    ContactLog& volumeLog = Log(volume);
    // Sixty moves cover 6 m. The capsule overlaps the volume while its centre is between x = 2 and
    // 4, about 20 steps, so it enters and leaves once with many stays between.
    for (int i = 0; i < 60; ++i) {
        mover->Move(Vec3(0.1f, -0.2f, 0));
        Steps(1);
    }
    EXPECT_EQ(volumeLog.Count("enter:Player"), 1);
    EXPECT_EQ(volumeLog.Count("exit:Player"), 1);
    EXPECT_GT(volumeLog.Count("stay:Player"), 5);
    EXPECT_EQ(log->Count("enter:Volume"), 1);
    EXPECT_EQ(log->Count("hit:Volume"), 0);  // triggers never block it
}

TEST_F(CharacterMoverTest, LooseBodiesBlockItAndAreNotPushedByIt) {
    SceneObject& crate = Box("Crate", Vec3(2, 0.5f, 0), Vec3(1), 10);
    // Lets the crate come to rest first, so that any shift measured later would be the mover's
    // doing.
    Steps(20);
    for (int i = 0; i < 20; ++i) {
        mover->Move(Vec3(0.1f, -0.2f, 0));
        Steps(1);
    }
    EXPECT_NEAR(Feet().x, 1.5f - 0.5f - mover->skinWidth, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 2.0f, 1e-3f);
    EXPECT_GT(log->Count("hit:Crate"), 0);
    EXPECT_EQ(LastHit("Crate").rigidbody, crate.GetComponent<RigidBody>());
}

TEST_F(CharacterMoverTest, IsPushedOutOfABodyThatMovedIntoIt) {
    SceneObject& door = Box("Door", Vec3(3, 1, 0), Vec3(1, 2, 2), 1);
    door.GetComponent<RigidBody>()->SetIsKinematic(true);
    Steps(1);
    door.transform().SetPosition(Vec3(0.8f, 1, 0));  // its face now cuts 0.2 into the capsule
    Steps(1);
    mover->Move(Vec3(0, -0.1f, 0));
    // The door's face is at 0.8 - 0.5 = 0.3, so the centre must end at -0.2 or less, although the
    // move itself only points down.
    EXPECT_LE(mover->transform().position().x, 0.3f - 0.5f + 1e-3f);
    EXPECT_TRUE(mover->isGrounded());
}

}  // namespace
}  // namespace physicstest
