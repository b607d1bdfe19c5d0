#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "interaction/Inventory.h"

using namespace engine;

namespace {

class PlayerTest : public testing::Test {
protected:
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
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(hand->activeInHierarchy());
    player.Enable();
    EXPECT_TRUE(root.FindChild("Body")->activeInHierarchy());
    EXPECT_TRUE(hand->activeInHierarchy());
}

}  // namespace
