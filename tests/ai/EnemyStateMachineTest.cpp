#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "ai/states/PatrolState.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/Player.h"
#include "game/Settings.h"

using namespace engine;

namespace aitest {
namespace {

constexpr float Y = 1.1f;  // the enemy's head above its feet

// The gates in their order: a blocking state refuses all, the running state is not restarted,
// a filter holds; and whatever is refused leaves no line.
TEST_F(EnemyTest, ChangeStateGatesAndOneLinePerAcceptedChange) {
    Frames(1);
    EnemyAI& ai = Enemy();
    EXPECT_EQ(ai.current(), EnemyState::Patrol);
    EXPECT_EQ(Count("更改AI状态 = PatrolState"), 1);
    ai.ChangeState(EnemyState::Patrol);
    EXPECT_EQ(Count("更改AI状态 = PatrolState"), 1);
    // Only a chase can be stunned.
    for (EnemyState from :
         {EnemyState::Patrol, EnemyState::Waiting, EnemyState::LookAround, EnemyState::Investigate}) {
        ai.ChangeState(from);
        ai.ChangeState(EnemyState::Stunned);
        EXPECT_EQ(ai.current(), from) << EnemyStateName(from);
    }
    EXPECT_EQ(Count("StunnedState"), 0);
    ai.ChangeState(EnemyState::Chase);
    ai.ChangeState(EnemyState::Stunned);
    ASSERT_EQ(ai.current(), EnemyState::Stunned);
    // Stunned refuses everything, yet Investigate still moves the destination.
    const NavAgent& agent = *Find("Woman").GetComponent<NavAgent>();
    ai.ChangeState(EnemyState::Patrol);
    ai.ChangeState(EnemyState::Chase);
    ai.Investigate(Vec3(10, 0, -10));
    EXPECT_EQ(ai.current(), EnemyState::Stunned);
    EXPECT_NEAR(glm::distance(agent.destination(), Vec3(10, 0, -10)), 0.0f, 0.2f);
    EXPECT_EQ(Count("更改AI状态 = StunnedState"), 1);
}

// Two accepted requests in one call chain: the first state is set up and cleaned up again.
TEST_F(EnemyTest, TwoRequestsInOneFrameApplyInOrder) {
    Frames(1);
    EnemyAI& ai = Enemy();
    ai.ChangeState(EnemyState::LookAround);
    ai.ChangeState(EnemyState::Waiting);
    EXPECT_EQ(ai.current(), EnemyState::Waiting);
    EXPECT_EQ(Count("是否开启headScript对象 = True"), 1);
    EXPECT_EQ(Count("是否开启headScript对象 = False"), 1);
    EXPECT_TRUE(Find("Woman/Sight").activeSelf());
    EXPECT_FALSE(Find("Woman/HeadSight").activeSelf());
}

// Each visit of patrol draws a new point, and never the first one found at the start.
TEST_F(EnemyTest, PatrolDrawsANewPointEveryVisit) {
    Frames(1);
    EnemyAI& ai = Enemy();
    PatrolState& patrol = ai.GetState<PatrolState>(EnemyState::Patrol);
    EXPECT_EQ(patrol.patrolPointCount(), 4u);
    int previous = patrol.nextPatrolPointIndex;
    EXPECT_NE(previous, 0);
    for (int visit = 0; visit < 20; ++visit) {
        ai.ChangeState(EnemyState::Waiting);
        ai.ChangeState(EnemyState::Patrol);
        EXPECT_NE(patrol.nextPatrolPointIndex, previous) << "visit " << visit;
        previous = patrol.nextPatrolPointIndex;
    }
}

// With one point the enemy patrols to it every visit (none: the playtest enemy/bad_setups).
TEST_F(EnemyTest, OnePatrolPointIsVisitedEveryTime) {
    for (const char* p : {"P2", "P3", "P4"}) Find(p).SetActive(false);
    Frames(1);
    EnemyAI& ai = Enemy();
    const NavAgent& agent = *Find("Woman").GetComponent<NavAgent>();
    for (int visit = 0; visit < 3; ++visit) {
        ai.ChangeState(EnemyState::Waiting);
        ai.ChangeState(EnemyState::Patrol);
        EXPECT_EQ(ai.GetState<PatrolState>(EnemyState::Patrol).nextPatrolPointIndex, 0);
        EXPECT_NEAR(glm::distance(agent.destination(), Vec3(-22, 0, 14)), 0.0f, 0.2f);
    }
}

// A kill runs until the continue: a noise, a door or a chase cannot take it over before the
// death window opens; only Patrol (the continue) ends it.
TEST_F(EnemyTest, ARunningKillTakesOnlyPatrol) {
    Frames(1);
    EnemyAI& ai = Enemy();
    for (EnemyState kill : {EnemyState::Killing, EnemyState::BedKill}) {
        ai.ChangeState(kill);
        ASSERT_EQ(ai.current(), kill);
        ai.InvestigateTransform(&Find("NoiseSpot").transform());
        ai.ChangeState(EnemyState::Chase);
        ai.ChangeState(EnemyState::OpenDoor);
        ai.ChangeState(EnemyState::LookAround);
        EXPECT_EQ(ai.current(), kill) << EnemyStateName(kill);
        ai.ChangeState(EnemyState::Patrol);
        EXPECT_EQ(ai.current(), EnemyState::Patrol);
        Find("PlayerRig").GetComponent<Player>()->Enable();
    }
}

// The kill distance while the player is seen: strictly less than 4.
TEST_F(EnemyTest, AVisiblePlayerUnderFourMetresIsKilled) {
    struct Case {
        float distance;
        EnemyState after;
    };
    for (Case c : {Case{3.9f, EnemyState::Killing}, Case{4.0f, EnemyState::Chase}}) {
        Frames(1);
        EnemyAI& ai = Enemy();
        ai.ChangeState(EnemyState::Patrol);
        PlaceEnemy(Vec3(0, Y, 0));
        PlacePlayer(Vec3(0, Y, c.distance));
        ai.ChangeState(EnemyState::Chase);
        ai.runningState()->Run();
        EXPECT_EQ(ai.current(), c.after) << c.distance;
        if (ai.current() == EnemyState::Killing) {
            // The continue: the enemy back on patrol, the player back in the world.
            ai.ChangeState(EnemyState::Patrol);
            Find("PlayerRig").GetComponent<Player>()->Enable();
        }
    }
}

// The mode's chase pace for a chase and an investigation; 5 and 1 once they arrive.
TEST_F(EnemyTest, ChaseAndInvestigationRunAtTheModesPace) {
    struct Case {
        Settings::GameModes mode;
        float speed, animation;
    };
    for (Case c :
         {Case{Settings::GameModes::Chicken, 7.5f, 0.8f}, Case{Settings::GameModes::Skull, 9.0f, 1.0f}}) {
        Settings::Instance().SelectMode(c.mode);
        Frames(1);
        EnemyAI& ai = Enemy();
        NavAgent& agent = *Find("Woman").GetComponent<NavAgent>();
        const Animator& body = *Find("Woman/Body").GetComponent<Animator>();
        for (EnemyState s : {EnemyState::Chase, EnemyState::Investigate}) {
            ai.ChangeState(EnemyState::Patrol);
            PlacePlayer(Vec3(40, 1.08f, 0));  // on the porch, out of sight
            ai.Investigate(Vec3(0, 0, 15));
            if (s == EnemyState::Chase) {
                ai.ChangeState(EnemyState::Chase);
                agent.SetDestination(Vec3(0, 0, 15));  // where the player was seen last
            }
            ASSERT_EQ(ai.current(), s);
            EXPECT_FLOAT_EQ(agent.speed(), c.speed);
            EXPECT_FLOAT_EQ(body.speed, c.animation);
            // Arrived: within 6 of the destination.
            PlaceEnemy(Vec3(0, Y, 12));
            ai.runningState()->Run();
            EXPECT_EQ(ai.current(), EnemyState::LookAround);
            EXPECT_FLOAT_EQ(body.speed, 1.0f);
        }
    }
    Settings::Instance().SelectMode(Settings::GameModes::Chicken);
}

// A lost chase decides once on arriving: a player within 6 who hid somewhere has that place
// examined; one farther away, or one who never hid, is looked for.
TEST_F(EnemyTest, ALostChaseExaminesOrLooksAround) {
    struct Case {
        float playerDistance;
        const char* hiddenSpot;  // null: never hid
        EnemyState after;
    };
    for (Case c :
         {Case{5, "Wardrobe/KillSpot", EnemyState::Examine},
          Case{7, "Wardrobe/KillSpot", EnemyState::LookAround}, Case{5, nullptr, EnemyState::LookAround}}) {
        Frames(1);
        EnemyAI& ai = Enemy();
        ai.ChangeState(EnemyState::Patrol);
        SceneObject& body = Find("PlayerRig/Body");
        body.SetActive(true);
        PlaceEnemy(Vec3(0, Y, 0));
        PlacePlayer(Vec3(0, 1.08f, 5));
        ai.ChangeState(EnemyState::Chase);
        Player& player = *Find("PlayerRig").GetComponent<Player>();
        player.SetHiddenSpot(c.hiddenSpot ? &Find(c.hiddenSpot).transform() : nullptr);
        // Out of sight; the destination is still where it was seen.
        body.SetActive(false);
        PlacePlayer(Vec3(0, 1.08f, c.playerDistance));
        ai.runningState()->Run();
        EXPECT_EQ(ai.current(), c.after) << c.playerDistance << (c.hiddenSpot ? " hid" : " never hid");
        body.SetActive(true);
    }
}

// Within 6 of the recorded place, the examination kills: a bed grab for a bed, the ordinary kill
// for any other spot, and for a place no hiding spot owns.
TEST_F(EnemyTest, AnExaminationKillsAtTheSpotWithTheBedGrabOnlyForABed) {
    struct Case {
        const char* spot;
        EnemyState kill;
    };
    for (Case c : {Case{"Bed/KillSpot", EnemyState::BedKill}, Case{"Wardrobe/KillSpot", EnemyState::Killing},
                   Case{"NoiseSpot", EnemyState::Killing}}) {
        Frames(1);
        EnemyAI& ai = Enemy();
        ai.ChangeState(EnemyState::Patrol);
        Transform& spot = Find(c.spot).transform();
        Find("PlayerRig").GetComponent<Player>()->SetHiddenSpot(&spot);
        PlaceEnemy(spot.position() + Vec3(0, Y, 7));
        ai.ChangeState(EnemyState::Examine);
        ai.runningState()->Run();
        EXPECT_EQ(ai.current(), EnemyState::Examine) << c.spot << ": 7 m away it walks on";
        PlaceEnemy(spot.position() + Vec3(0, Y, 3));
        ai.runningState()->Run();
        EXPECT_EQ(ai.current(), c.kill) << c.spot;
        ai.ChangeState(EnemyState::Patrol);
    }
}

// A sight volume that reaches farther than the sight ray: 55 m away is not seen, 45 m is.
TEST_F(EnemyTest, TheSightRayReachesFiftyMetres) {
    Frames(1);
    EnemyAI& ai = Enemy();
    Find("Woman/Sight").GetComponent<BoxCollider>()->SetSize(Vec3(9, 3, 120));
    Find("Woman/Sight").GetComponent<BoxCollider>()->SetCenter(Vec3(0, 0, 60));
    PlaceEnemy(Vec3(-28, Y, 0));
    Find("Woman").transform().SetRotation(math::Euler(Vec3(0, 90, 0)));
    for (float d : {55.0f, 45.0f}) {
        PlacePlayer(Vec3(-28 + d, 1.08f, 0));
        Frames(3);
        EXPECT_EQ(ai.current(), d > 50 ? EnemyState::Patrol : EnemyState::Chase) << d;
    }
}

}  // namespace
}  // namespace aitest
