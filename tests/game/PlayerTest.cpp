/*
 * Checks the player's start, its switching on and off, and its return to the spawn point, on a
 * small rig that each test builds for itself. The mode in Settings and the count in Player::Lives
 * are shared beyond one rig, so the order matters: select the mode, build the rig, then run a
 * frame so that the start copies the lives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/FixedButton.h"
#include "controls/FixedJoystick.h"
#include "controls/InputControl.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "interaction/Inventory.h"

using namespace engine;

namespace {

class PlayerTest : public testing::Test {
protected:
    // The selected mode outlives a test, so Skull would otherwise carry over into the next one.
    void TearDown() override { Settings::Instance().SelectMode(Settings::GameModes::Chicken); }

    // Root with Player and Inventory; Body and View below it, View with a grandchild.
    Player& MakeRig() {
        SceneObject& root = engine.activeScene().CreateObject("PlayerRig");
        root.SetTag("PlayerController");
        Player& player = root.AddComponent<Player>();
        root.AddComponent<Inventory>();
        engine.activeScene().CreateObject("Body", &root).SetTag("Player");
        SceneObject& view = engine.activeScene().CreateObject("View", &root);
        engine.activeScene().CreateObject("Hand", &view);
        return player;
    }
    Engine engine;
};

TEST_F(PlayerTest, StartCopiesTheModesLivesAndFindsTheInventory) {
    Settings::Instance().SelectMode(Settings::GameModes::Skull);
    Player& player = MakeRig();
    engine.Frame(0.02);
    EXPECT_EQ(Player::Lives, 1);
    EXPECT_EQ(player.GetInventory(), player.GetComponent<Inventory>());

    // A fresh scene in Chicken starts a fresh run.
    Settings::Instance().SelectMode(Settings::GameModes::Chicken);
    // Lives is static and still holds 1 from the Skull run; the new player's start has to
    // overwrite it with 3.
    engine.SetActiveScene(std::make_unique<Scene>("Again"));
    MakeRig();
    engine.Frame(0.02);
    EXPECT_EQ(Player::Lives, 3);
}

TEST_F(PlayerTest, DisableAndEnableTouchOnlyTheDirectChildren) {
    Player& player = MakeRig();
    SceneObject& root = player.gameObject();
    SceneObject* view = root.FindChild("View");
    SceneObject* hand = view->FindChild("Hand");
    player.Disable();
    EXPECT_TRUE(root.activeSelf());
    EXPECT_FALSE(root.FindChild("Body")->activeSelf());
    EXPECT_FALSE(view->activeSelf());
    // The grandchild keeps its own flag and is off only through its parent, so enabling the parent
    // is enough to bring it back.
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(hand->activeInHierarchy());
    player.Enable();
    EXPECT_TRUE(root.FindChild("Body")->activeInHierarchy());
    EXPECT_TRUE(hand->activeInHierarchy());
}

TEST_F(PlayerTest, ToggleControllersActsOnTheFirstControllerOnAnActiveObject) {
    Player& player = MakeRig();
    SceneObject& parked = engine.activeScene().CreateObject("Parked", &player.gameObject());
    auto& unused = parked.AddComponent<TouchScreenFPC>();
    parked.SetActive(false);
    auto& controller = player.gameObject().FindChild("View")->AddComponent<TouchScreenFPC>();
    player.ToggleControllers(false);
    EXPECT_FALSE(controller.enabled());
    EXPECT_TRUE(unused.enabled());
    // The controller is found again although the call before disabled it: the search asks whether
    // the object is active, not whether the component is enabled.
    player.ToggleControllers(true);
    EXPECT_TRUE(controller.enabled());
}

TEST_F(PlayerTest, ResetPutsTheBodyUnderTheRootAndTheRootOnTheSpawnPoint) {
    Player& player = MakeRig();
    SceneObject& spawn = engine.activeScene().CreateObject("Spawn");
    spawn.transform().SetPosition(Vec3(4, 0, -2));
    spawn.transform().SetEulerAngles(Vec3(0, 45, 0));
    player.spawnPoint = &spawn.transform();
    Transform& body = player.gameObject().FindChild("Body")->transform();
    // The offset is local, so the body must come back to zero under the root, while the root
    // itself moves from (-7, 0, 9) to the spawn point at (4, 0, -2).
    body.SetLocalPosition(Vec3(1, 2, 3));
    player.transform().SetPosition(Vec3(-7, 0, 9));
    // The movement controls were hidden, as while the player is dead.
    auto& hub = player.gameObject().AddComponent<InputControl>();
    SceneObject& stick = engine.activeScene().CreateObject("Joystick");
    hub.moveJoystick = &stick.AddComponent<FixedJoystick>();
    hub.rightHandButton = &engine.activeScene().CreateObject("RightHandButton").AddComponent<FixedButton>();
    hub.leftHandButton = &engine.activeScene().CreateObject("LeftHandButton").AddComponent<FixedButton>();
    // Hides the stick and both hand buttons first, so the checks below prove that the reset shows
    // them again.
    InputControl::ToggleControls(false);

    player.ResetToInitialPosition();
    EXPECT_TRUE(stick.activeSelf());
    EXPECT_TRUE(hub.rightHandButton->gameObject().activeSelf());
    EXPECT_TRUE(hub.leftHandButton->gameObject().activeSelf());
    EXPECT_EQ(body.localPosition(), Vec3(0));
    // Authored as (0, 90, 0, 0): a half turn about the vertical axis once normalised.
    EXPECT_NEAR(std::abs(body.localRotation().y), 1.0f, 1e-6f);
    // A quaternion and its negative are the same turn, so the check above ignores the sign and
    // this one measures the angle between the two turns.
    EXPECT_NEAR(math::Angle(body.localRotation(), math::Euler(Vec3(0, 180, 0))), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(player.transform().position(), Vec3(4, 0, -2)), 0.0f, 1e-5f);
    EXPECT_NEAR(math::Angle(player.transform().rotation(), spawn.transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(PlayerTest, ResetWithoutASpawnPointIsAnError) {
    Player& player = MakeRig();
    // MakeRig sets no spawn point, and the reset reports that by throwing.
    EXPECT_THROW(player.ResetToInitialPosition(), std::logic_error);
}

}  // namespace
