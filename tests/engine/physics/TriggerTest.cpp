#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace physicstest {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A sphere trigger of radius 1 at the origin and a small kinematic box to move about.
    TriggerTest() {
        SceneObject& volume = Object("Volume", Vec3(0));
        auto& sphere = volume.AddComponent<SphereCollider>();
        sphere.SetRadius(1);
        sphere.SetIsTrigger(true);
        volumeLog = &Log(volume);
        SceneObject& b = Box("Probe", Vec3(5, 0, 0), Vec3(0.2f), 1);
        b.GetComponent<RigidBody>()->SetIsKinematic(true);
        probe = &b;
        probeLog = &Log(b);
    }
    void MoveProbe(const Vec3& p) {
        probe->transform().SetPosition(p);
        Steps(1);
    }
    SceneObject* probe;
    ContactLog* volumeLog;
    ContactLog* probeLog;
};

TEST_F(TriggerTest, EnterStayAndExitComeFromExactOverlapOnBothSides) {
    Steps(1);
    // The corners of the bounding boxes overlap, the shapes do not; then the shapes are a
    // couple of millimetres apart, close enough for Bullet to keep a contact point.
    MoveProbe(Vec3(0.9f, 0.9f, 0));
    MoveProbe(Vec3(1.102f, 0, 0));
    EXPECT_TRUE(volumeLog->events.empty());
    MoveProbe(Vec3(0.5f, 0, 0));
    MoveProbe(Vec3(0.3f, 0, 0));
    MoveProbe(Vec3(3, 0, 0));
    MoveProbe(Vec3(4, 0, 0));
    EXPECT_EQ(volumeLog->events, (std::vector<std::string>{"enter:Probe", "stay:Probe", "exit:Probe"}));
    EXPECT_EQ(probeLog->events, (std::vector<std::string>{"enter:Volume", "stay:Volume", "exit:Volume"}));
}

TEST_F(TriggerTest, AnObjectSwitchedOffInsideHearsNothingMoreAndTheVolumeHearsItLeave) {
    MoveProbe(Vec3(0));
    MoveProbe(Vec3(0));
    probe->SetActive(false);
    Steps(3);
    EXPECT_EQ(probeLog->events, (std::vector<std::string>{"enter:Volume", "stay:Volume"}));
    EXPECT_EQ(volumeLog->events, (std::vector<std::string>{"enter:Probe", "stay:Probe", "exit:Probe"}));
    probe->SetActive(true);
    Steps(1);
    EXPECT_EQ(volumeLog->events.back(), "enter:Probe");
}

// Switches an object off from its own stay hook, noting how much the object had heard by then.
class SwitchOffOnStay : public Component {
public:
    SceneObject* victim = nullptr;
    const ContactLog* victimLog = nullptr;
    size_t heardBefore = 0;
    void OnTriggerStay(Collider&) override {
        if (!victim || !victim->activeSelf()) return;
        heardBefore = victimLog->events.size();
        victim->SetActive(false);
    }
};

TEST_F(TriggerTest, NoStayReachesAnObjectOnceAnotherHookOfTheStepSwitchedItOff) {
    probe->transform().SetPosition(Vec3(0));
    // Two volumes hold the probe; whichever hears its stay first switches it off.
    auto& second = Object("Volume2", Vec3(0)).AddComponent<SphereCollider>();
    second.SetIsTrigger(true);
    auto& a = engine.Find("Volume")->AddComponent<SwitchOffOnStay>();
    auto& b = second.gameObject().AddComponent<SwitchOffOnStay>();
    Steps(1);
    a.victim = b.victim = probe;
    a.victimLog = b.victimLog = probeLog;
    Steps(2);
    EXPECT_FALSE(probe->activeSelf());
    EXPECT_EQ(probeLog->events.size(), std::max(a.heardBefore, b.heardBefore));
}

TEST_F(TriggerTest, CollidersThatStandStillNeverPairWithATrigger) {
    SceneObject& wall = Box("Wall", Vec3(0.5f, 0, 0), Vec3(1));
    ContactLog& wallLog = Log(wall);
    Steps(3);
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_TRUE(volumeLog->events.empty());
}

TEST_F(TriggerTest, ATriggerMovesWithTheBodyItRidesOnAndTellsTheBodysObject) {
    // A sensor below a dynamic ball falls with it into a static box.
    SceneObject& ball = Object("Ball", Vec3(10, 3, 0));
    ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>().SetRadius(0.2f);
    ContactLog& ballLog = Log(ball);
    SceneObject& sensor = engine.activeScene().CreateObject("Sensor", &ball);
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.SetIsTrigger(true);
    Box("Block", Vec3(10, 0, 0), Vec3(1));
    Steps(60);
    EXPECT_EQ(sensorBox.attachedRigidbody(), ball.GetComponent<RigidBody>());
    EXPECT_EQ(ballLog.Count("enter:Block"), 1);
    EXPECT_EQ(ballLog.Count("collision:Block"), 1);
}

}  // namespace
}  // namespace physicstest
