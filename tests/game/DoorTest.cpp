#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "interaction/Door.h"
#include "interaction/IDoorOpener.h"

using namespace engine;

namespace {

// An enemy that stands where the test puts it and counts the doors that called it.
class StandInEnemy final : public Component, public IDoorOpener {
public:
    void OpenDoor(IOpenableDoor&) override { ++calls; }
    Vec3 BodyPosition() const override { return transform().position(); }
    Vec3 ObjectPosition() const override { return transform().position(); }
    int calls = 0;
};

class DoorTest : public ::testing::Test {
protected:
    DoorTest() {
        modules.Install(engine, ModuleConfig{});
        SceneObject& e = engine.activeScene().CreateObject("Woman");
        e.SetTag("Woman");
        enemy = &e.AddComponent<StandInEnemy>();
        door = &engine.activeScene().CreateObject("Door").AddComponent<Door>();
        door->isLocked = true;
        door->enemyCanOpen = true;
        engine.activeScene().Activate();
        engine.Frame(kDt);
    }
    void Away(float metres) { enemy->transform().SetPosition(Vec3(metres, 0, 0)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    static constexpr double kDt = 1.0 / 60.0;
    Engine engine;
    ModuleSet modules;
    StandInEnemy* enemy = nullptr;
    Door* door = nullptr;
};

TEST_F(DoorTest, TheEnemyIsCalledWithinFiveMetresOfAClosedDoor) {
    Away(5.0f);
    enemy->calls = 0;
    Frames(3);
    EXPECT_EQ(enemy->calls, 0);
    Away(4.9f);
    Frames(3);
    EXPECT_EQ(enemy->calls, 3) << "every frame while it stands there";
    door->open = true;
    Frames(3);
    EXPECT_EQ(enemy->calls, 3) << "an open door calls nobody";
}

// Forced opening only opens and auto-close only closes: a door the player shut while the enemy
// was near stays shut (the lock comes back either way); a door already open is not shut by force.
TEST_F(DoorTest, ForcedOpeningOpensAndAutoCloseCloses) {
    Away(2);
    door->UnlockAndOpen(true);
    EXPECT_TRUE(door->open);
    EXPECT_FALSE(door->isLocked);
    door->ChangeDoorState();  // the player shuts it
    EXPECT_FALSE(door->open);
    Away(12.5f);
    Frames(2);
    EXPECT_FALSE(door->open) << "not flipped open again";
    EXPECT_TRUE(door->isLocked) << "its lock is back";

    door->isLocked = false;
    door->open = true;
    Away(2);
    door->UnlockAndOpen(true);
    EXPECT_TRUE(door->open) << "an open leaf stays open";
    Away(12.5f);
    Frames(2);
    EXPECT_FALSE(door->open);
    EXPECT_FALSE(door->isLocked);
}

}  // namespace
