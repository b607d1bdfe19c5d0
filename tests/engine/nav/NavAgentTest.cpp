#include <unistd.h>
#include "TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "NavFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace navtest {
namespace {

const Vec3 kGoal(6, 0, -3);

TEST_F(NavTest, WalksThroughTheDoorwayToItsDestination) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.isOnNavMesh());
    EXPECT_EQ(a.remainingDistance(), 0.0f);  // no destination yet
    ASSERT_TRUE(a.SetDestination(kGoal));
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    Frames(1);
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    // The same destination again keeps the path it has.
    ASSERT_TRUE(a.SetDestination(kGoal));
    EXPECT_FALSE(a.pathPending());
    EXPECT_LT(a.remainingDistance(), 18.0f);
    float maxZ = -10, maxSpeed = 0;
    Transform& t = a.transform();
    for (int i = 0; i < 60 * 12 && glm::distance(t.position(), kGoal) > 0.05f; ++i) {
        Frames(1);
        maxZ = std::max(maxZ, t.position().z);
        maxSpeed = std::max(maxSpeed, glm::length(a.velocity()));
        // Never inside the middle wall.
        if (std::abs(t.position().x) < 0.2f) {
            EXPECT_GT(t.position().z, 2.2f);
        }
    }
    EXPECT_NEAR(glm::distance(t.position(), kGoal), 0, 0.05f);
    EXPECT_GT(maxZ, 2.2f);  // it went round through the doorway
    EXPECT_LE(maxSpeed, 3.0f + 1e-3f);
    EXPECT_GT(maxSpeed, 2.9f);
    EXPECT_LT(a.remainingDistance(), 0.05f);
    EXPECT_EQ(t.position(), a.nextPosition());
}

TEST_F(NavTest, RemainingDistanceIsMeasuredAlongThePath) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(kGoal));
    Frames(1);
    NavMeshPath path;
    ASSERT_TRUE(nav->CalculatePath(a.transform().position(), kGoal, path));
    EXPECT_NEAR(a.remainingDistance(), path.Length(), 0.3f);
    EXPECT_GT(a.remainingDistance(), glm::distance(a.transform().position(), kGoal) + 4);
    // Further on, still the rest of the path, not the crowd's few next corners.
    Frames(60);
    ASSERT_TRUE(nav->CalculatePath(a.transform().position(), kGoal, path));
    EXPECT_NEAR(a.remainingDistance(), path.Length(), 0.3f);
}

TEST_F(NavTest, ADisabledAgentStandsStillAndForgetsItsPath) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(kGoal));
    Frames(30);
    a.SetEnabled(false);
    const Vec3 at = a.transform().position();
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    Frames(30);
    EXPECT_EQ(a.transform().position(), at);
    LogCapture::Clear();
    EXPECT_FALSE(a.SetDestination(kGoal));
    EXPECT_FALSE(a.SetDestination(kGoal));
    EXPECT_EQ(LogCapture::ExpectFailures("Walker cannot take a destination"), 1);  // once
    a.SetEnabled(true);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    Frames(30);
    EXPECT_NEAR(glm::distance(a.transform().position(), at), 0, 0.01f);
    // Switched back on, it takes a new destination as before.
    ASSERT_TRUE(a.SetDestination(kGoal));
    EXPECT_GT(FramesUntilArrived(0.05f, 60 * 12), 0);
}

struct StopCase {
    const char* what;
    float stoppingDistance;
    bool autoBraking;
    float minSpeedNearEnd;  // fastest speed seen within 0.2 m of the stopping point, at least
    float maxSpeedNearEnd;  // and at most
};

class StoppingTest : public NavTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingTest, StopsAtTheStoppingDistance) {
    const StopCase& c = GetParam();
    NavAgent& a = Walker();
    a.SetStoppingDistance(c.stoppingDistance);
    a.autoBraking = c.autoBraking;
    a.SetAcceleration(8);
    ASSERT_TRUE(a.SetDestination(Vec3(-2, 0, -3)));  // 4 m straight ahead
    float nearEnd = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        const float left = a.remainingDistance() - c.stoppingDistance;
        if (left < 0.2f && left > 0.05f) nearEnd = std::max(nearEnd, glm::length(a.velocity()));
    }
    EXPECT_GE(nearEnd, c.minSpeedNearEnd);
    EXPECT_LE(nearEnd, c.maxSpeedNearEnd);
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
    // It stands near the stopping point: braking stops on it, running on overshoots a little.
    EXPECT_NEAR(a.remainingDistance(), c.stoppingDistance, c.autoBraking ? 0.1f : 0.6f);
    EXPECT_NEAR(std::abs(a.transform().position().x - -2), c.stoppingDistance, c.autoBraking ? 0.1f : 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Braking, StoppingTest,
                         ::testing::Values(StopCase{"BrakesToTheGoal", 0, true, 0, 2.2f},
                                           StopCase{"BrakesToTheStoppingDistance", 1.5f, true, 0, 2.2f},
                                           StopCase{"RunsOnWithoutBraking", 1.5f, false, 2.9f, 3.01f}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(NavTest, StandsWhileStoppedOrAtSpeedZero) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(kGoal));
    Frames(20);
    a.SetSpeed(0);
    Frames(30);  // 3 m/s at 20 m/s² stops within a few frames
    Vec3 at = a.transform().position();
    Frames(30);
    EXPECT_NEAR(glm::distance(a.transform().position(), at), 0, 1e-4f);
    EXPECT_TRUE(a.hasPath());
    a.SetSpeed(3);
    a.Stop();
    Frames(30);
    at = a.transform().position();
    Frames(30);
    EXPECT_NEAR(glm::distance(a.transform().position(), at), 0, 1e-4f);
    a.Resume();
    EXPECT_GT(FramesUntilArrived(0.05f, 60 * 12), 0);
}

TEST_F(NavTest, WithPositionUpdatesOffTheObjectStaysAndNextPositionMoves) {
    NavAgent& a = Walker();
    a.updatePosition = false;
    const Vec3 start = a.transform().position();
    ASSERT_TRUE(a.SetDestination(kGoal));
    Frames(30);
    EXPECT_EQ(a.transform().position(), start);
    EXPECT_GT(glm::distance(a.nextPosition(), start), 1.0f);
    // Pulling the simulated position back to the object each frame keeps the two together.
    a.updatePosition = true;
    a.SetNextPosition(start);
    EXPECT_NEAR(glm::distance(a.nextPosition(), start), 0, 0.01f);
}

TEST_F(NavTest, MovingTheObjectByHandMovesTheAgentAndWarpJumpsKeepingTheDestination) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(kGoal));
    Frames(5);
    // A small push: the agent walks on from where it was put.
    a.transform().SetPosition(a.transform().position() + Vec3(0, 0, 0.5f));
    const Vec3 pushed = a.transform().position();
    Frames(1);
    EXPECT_LT(glm::distance(a.transform().position(), pushed), 0.1f);
    // A jump into the other room: the walk goes on from there, to the same destination.
    ASSERT_TRUE(a.Warp(Vec3(8, 0, 0)));
    EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(8, 0, 0)), 0, 0.05f);
    EXPECT_NEAR(glm::distance(a.destination(), kGoal), 0, 0.15f);
    EXPECT_EQ(FramesUntilArrived(0.05f, 60 * 12) > 0, true);
    EXPECT_NEAR(glm::distance(a.transform().position(), kGoal), 0, 0.1f);
    EXPECT_FALSE(a.Warp(Vec3(-14, 0, 0)));  // outside the house
    // Teleporting the object itself also jumps.
    a.transform().SetPosition(Vec3(-6, 0, 3));
    Frames(1);
    EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(-6, 0, 3)), 0, 0.05f);
}

TEST_F(NavTest, ADestinationFarFromTheMeshIsRefusedAndTheOldOneKept) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(kGoal));
    const Vec3 kept = a.destination();
    EXPECT_FALSE(a.SetDestination(Vec3(-6, 10, -3)));
    EXPECT_FALSE(a.SetDestination(Vec3(-16, 0, -3)));
    EXPECT_EQ(a.destination(), kept);
    EXPECT_GT(FramesUntilArrived(0.05f, 60 * 12), 0);
    // The middle of the pillar is 2 m from the floor round it: the walker goes to its side.
    ASSERT_TRUE(a.SetDestination(Vec3(5, 0, 3)));
    EXPECT_NEAR(a.destination().x, 2.9f, 0.15f);
    EXPECT_GT(FramesUntilArrived(0.05f, 60 * 12), 0);
}

TEST_F(NavTest, PausedGameTimeHoldsAgentsWhereTheyAre) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(kGoal));
    Frames(30);
    Time::SetTimeScale(0);
    const Vec3 at = a.transform().position();
    Frames(30);
    EXPECT_EQ(a.transform().position(), at);
    EXPECT_TRUE(math::IsFinite(a.velocity()));
    Time::SetTimeScale(1);
    EXPECT_GT(FramesUntilArrived(0.05f, 60 * 12), 0);
    EXPECT_NEAR(glm::distance(a.transform().position(), kGoal), 0, 0.05f);
}

TEST_F(NavTest, AnUnreachableDestinationEndsWhereThePathEnds) {
    NavAgent& a = Walker();
    // The pillar's top is walkable but nothing leads up to it.
    NavMeshHit hit;
    ASSERT_TRUE(nav->SamplePosition(Vec3(5, 3, 3), hit, 0.5f));
    ASSERT_TRUE(a.SetDestination(hit.position));
    Frames(1);
    EXPECT_TRUE(a.hasPath());
    EXPECT_LT(a.remainingDistance(), 25.0f);
    EXPECT_GT(FramesUntilArrived(0.05f, 60 * 15), 0);
    EXPECT_GT(a.transform().position().x, 0.0f);  // it went as far as it could, in the east room
}

TEST_F(NavTest, ADestinationWhereItStandsCountsAsArrivedAfterOneFrame) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(a.transform().position()));
    EXPECT_TRUE(a.pathPending());
    Frames(1);
    EXPECT_FALSE(a.pathPending());
    EXPECT_LT(a.remainingDistance(), 0.01f);
}

TEST_F(NavTest, TheNextSceneBakesItsOwnMeshAndPlacesItsAgentsOnIt) {
    // A yard well away from the rooms: its walker stands where the old mesh has nothing.
    auto yard = std::make_unique<Scene>("Yard");
    SceneObject& ground = yard->CreateObject("Ground");
    ground.transform().SetPosition(Vec3(40, -0.1f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(10, 0.2f, 10));
    SceneObject& walker = yard->CreateObject("YardWalker");
    walker.transform().SetPosition(Vec3(38, 0, 0));
    NavAgent& a = walker.AddComponent<NavAgent>();
    LogCapture::Clear();
    engine.SetActiveScene(std::move(yard));
    EXPECT_EQ(LogCapture::Find("nav: YardWalker"), -1);  // never tried on the rooms' mesh
    ASSERT_TRUE(a.isOnNavMesh());
    NavMeshHit hit;
    EXPECT_FALSE(nav->SamplePosition(Vec3(-6, 0, -3), hit, 1));  // the rooms are gone
    ASSERT_TRUE(a.SetDestination(Vec3(42, 0, 2)));
    Frames(120);
    EXPECT_NEAR(glm::distance(walker.transform().position(), Vec3(42, 0, 2)), 0, 0.05f);
}

TEST_F(NavTest, TurnsToFaceWhereItWalks) {
    NavAgent& a = Walker();
    ASSERT_TRUE(a.SetDestination(Vec3(-6, 0, 3)));  // due north (+z)
    Frames(60);
    EXPECT_GT(glm::dot(a.transform().forward(), Vec3(0, 0, 1)), 0.99f);
}

}  // namespace
}  // namespace navtest

namespace navtest {
namespace {

TEST(NavAgentDataTest, ABadFieldIsASceneErrorAtItsValue) {
    const auto dir = testsupport::TempDir("nav-tests");
    struct Case {
        const char* fields;
        const char* message;
    };
    for (const Case& c :
         {Case{"{speed: -1}", "NavAgent.speed: -1 is out of range: >= 0 m/s"},
          Case{"{radius: 0}", "NavAgent.radius: a nav agent's radius must be positive, not 0"},
          Case{"{remainingDistance: 3}", "NavAgent.remainingDistance is run-time state"}}) {
        const auto file = (dir / "bad.yaml").string();
        std::ofstream(file) << "objects:\n  - name: A\n    components:\n      - NavAgent: " << c.fields
                            << "\n";
        Engine engine;
        try {
            SceneLoader().Load(file, "Bad");
            ADD_FAILURE() << c.fields;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(file + ":4:"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace navtest
