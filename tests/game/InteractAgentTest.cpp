#include <gtest/gtest.h>

#include "controls/InputControl.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/Player.h"
#include "interaction/Equipable.h"
#include "interaction/InteractAgent.h"
#include "interaction/Inventory.h"

using namespace engine;

namespace {

// Both hand buttons tapped within one frame while pointing at a pick-up: it goes into the right
// hand only. In both, it would come back into the house while still held when the left hand
// later picks something else.
TEST(InteractAgentTest, BothHandButtonsInOneFramePickIntoTheRightHandOnly) {
    Engine engine;
    ModuleSet modules;
    modules.Install(engine, ModuleConfig{});
    Scene& s = engine.activeScene();
    SceneObject& rig = s.CreateObject("PlayerRig");
    Player& player = rig.AddComponent<Player>();
    Inventory& inventory = rig.AddComponent<Inventory>();
    InputControl& hub = rig.AddComponent<InputControl>();
    SceneObject& view = s.CreateObject("View", &rig);
    view.transform().SetPosition(Vec3(0, 1.8f, 0));
    InteractAgent& agent = view.AddComponent<InteractAgent>();
    agent.player = &player;
    agent.layer = LayerMask::ALL_LAYERS;
    SceneObject& rightModel = s.CreateObject("KeyR", &s.CreateObject("RightHand", &view));
    SceneObject& leftModel = s.CreateObject("KeyL", &s.CreateObject("LeftHand", &view));
    SceneObject& key = s.CreateObject("Key");
    key.SetTag(InteractElement::INTERACTABLE_TAG);
    key.transform().SetPosition(Vec3(0, 1.8f, 2));
    key.AddComponent<BoxCollider>();
    Equipable& pickUp = key.AddComponent<Equipable>();
    pickUp.rightHandItem = &rightModel;
    pickUp.leftHandItem = &leftModel;
    rightModel.SetActive(false);
    leftModel.SetActive(false);
    player.Start();

    hub.isUsingRightHand = hub.isUsingLeftHand = true;
    agent.Update();
    EXPECT_EQ(agent.interactableTarget.Get(), &key);
    EXPECT_EQ(inventory.Right().GetEquipable(), &pickUp);
    EXPECT_FALSE(inventory.Left().IsEquipped());
    EXPECT_TRUE(rightModel.activeSelf());
    EXPECT_FALSE(leftModel.activeSelf());
}

}  // namespace
