/*
 * Drives picking up, swapping and using items on a rig built in code, calling the handlers
 * directly instead of going through input or a ray. The primary interaction fills the right hand
 * and the secondary one the left. A pick then shows in three places: the object in the room goes
 * inactive, that hand's model goes active, and the inventory slot returns the item. The tests
 * check these together, since a change to one of them alone would leave an item half held.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/gui/Image.h"
#include "game/Player.h"
#include "interaction/Equipable.h"
#include "interaction/Equipment.h"
#include "interaction/Inventory.h"
#include "interaction/Usable.h"

using namespace engine;

namespace {

// The smallest concrete Equipment, put on each hand model so that a slot has a component to hand
// out.
class CountingTool final : public Equipment {
public:
    int uses = 0;
    void Use(Equipable&) override { ++uses; }
};

class CountingKey final : public Usable {
public:
    int used = 0;
    void UseItem() override {
        // Counted before CheckCharges, which takes the item out of the hand on the last charge, so
        // the final use is counted like the others.
        ++used;
        CheckCharges();
    }
};

// A rig with two hands, each a parent of one model per item, and pick-ups lying in a room.
class HandsTest : public testing::Test {
protected:
    void SetUp() override {
        Scene& s = engine.activeScene();
        SceneObject& rig = s.CreateObject("PlayerRig");
        rig.SetTag("PlayerController");
        player = &rig.AddComponent<Player>();
        inventory = &rig.AddComponent<Inventory>();
        right = &s.CreateObject("RightHand", &rig);
        left = &s.CreateObject("LeftHand", &rig);
        // One frame lets the components start before a test uses them; the player finds its
        // inventory at that point.
        engine.Frame(0.02);
    }

    // Builds the object in the room and one model per hand named after it: "Hammer" gets "HammerR"
    // and "HammerL". The 30 degree turn gives the swap test a heading to look for when an item is
    // put back.
    template <typename T = Equipable>
    T& PickUp(const char* name, Vec3 at) {
        SceneObject& world = engine.activeScene().CreateObject(name);
        world.transform().SetPosition(at);
        world.transform().SetEulerAngles(Vec3(0, 30, 0));
        T& item = world.AddComponent<T>();
        item.rightHandItem = &Model(*right, std::string(name) + "R");
        item.leftHandItem = &Model(*left, std::string(name) + "L");
        return item;
    }
    SceneObject& Model(SceneObject& hand, const std::string& name) {
        SceneObject& m = engine.activeScene().CreateObject(name, &hand);
        m.AddComponent<CountingTool>();
        m.SetActive(false);
        return m;
    }

    Engine engine;
    Player* player = nullptr;
    Inventory* inventory = nullptr;
    SceneObject *right = nullptr, *left = nullptr;
};

TEST_F(HandsTest, PickingIntoAFullHandSwapsModelsAndPutsTheOldItemBackAboveTheNewSpot) {
    Equipable& hammer = PickUp("Hammer", Vec3(1, 0, 0));
    Equipable& pliers = PickUp("Pliers", Vec3(3, 0.5f, 2));

    hammer.HandleInteraction(*player);
    EXPECT_FALSE(hammer.gameObject().activeSelf());
    EXPECT_TRUE(hammer.rightHandItem->activeSelf());
    EXPECT_EQ(inventory->Right().GetEquipable(), &hammer);
    EXPECT_EQ(inventory->Right().GetEquipment(), hammer.rightHandItem->GetComponent<Equipment>());
    EXPECT_FALSE(inventory->Left().IsEquipped());
    EXPECT_EQ(hammer.gameObject().transform().position(), Vec3(1, 0, 0));  // an empty hand drops nothing

    // The right hand is full now, so the hammer goes back to where the pliers lay, raised by 0.3:
    // (3, 0.5, 2) becomes (3, 0.8, 2).
    pliers.HandleInteraction(*player);
    EXPECT_FALSE(hammer.rightHandItem->activeSelf());
    EXPECT_TRUE(pliers.rightHandItem->activeSelf());
    EXPECT_FALSE(pliers.gameObject().activeSelf());
    EXPECT_TRUE(hammer.gameObject().activeSelf());
    Vec3 back = hammer.gameObject().transform().position();
    EXPECT_NEAR(back.x, 3.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.8f, 1e-5f);
    EXPECT_NEAR(back.z, 2.0f, 1e-5f);
    EXPECT_NEAR(hammer.gameObject().transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(inventory->Right().GetEquipable(), &pliers);
}

TEST_F(HandsTest, TheSamePickUpGoesIntoEitherHandWithThatHandsModel) {
    Equipable& hammer = PickUp("Hammer", Vec3(1, 0, 0));
    hammer.HandleSecondaryInteraction(*player);
    EXPECT_TRUE(hammer.leftHandItem->activeSelf());
    EXPECT_FALSE(hammer.rightHandItem->activeSelf());
    EXPECT_EQ(inventory->Left().GetEquipable(), &hammer);
    EXPECT_FALSE(inventory->Right().IsEquipped());
    EXPECT_EQ(inventory->Right().GetEquipment(), nullptr);
    EXPECT_EQ(inventory->Right().GetEquipable(), nullptr);
}

TEST_F(HandsTest, AModelComingIntoTheHandPutsItsIconOnThatHandsButtonAndPlaysItsGrabSound) {
    auto& rightButton = engine.activeScene().CreateObject("RightHandButton").AddComponent<gui::Image>();
    // Starts disabled, so the pick itself has to enable the image.
    rightButton.SetEnabled(false);
    Equipable& hammer = PickUp("Hammer", Vec3(1, 0, 0));
    Equipable& plain = PickUp("Plain", Vec3(2, 0, 0));
    // Both models get the same button, source and sound. The icon, set on the hammer alone, is the
    // only difference, so it decides whether the button changes and the sound plays.
    for (Equipable* item : {&hammer, &plain}) {
        SceneObject& model = *item->rightHandItem;
        model.AddComponent<AudioSource>();
        auto& tool = *model.GetComponent<Equipment>();
        tool.handButton = &rightButton;
        tool.grabSound = "click";
    }
    hammer.rightHandItem->GetComponent<Equipment>()->icon =
        gui::Sprite{"🔨", std::make_shared<engine::Image>()};
    AudioLog::Clear();

    hammer.HandleInteraction(*player);
    EXPECT_TRUE(rightButton.enabled());
    EXPECT_EQ(rightButton.sprite.name, "🔨");
    EXPECT_EQ(AudioLog::Count("click", "PlayerRig/RightHand/HammerR"), 1);

    // A model without an icon leaves the button as it is and makes no sound.
    plain.HandleInteraction(*player);
    EXPECT_EQ(rightButton.sprite.name, "🔨");
    EXPECT_EQ(AudioLog::Count("click"), 1);
}

TEST_F(HandsTest, AUsableLeavesTheHandOnItsLastCharge) {
    // With one charge the inner loop never runs and the first use is already the last; with three
    // it runs twice before the item goes.
    for (int charges : {1, 3}) {
        SCOPED_TRACE(charges);
        CountingKey& key = PickUp<CountingKey>(charges == 1 ? "Key1" : "Key3", Vec3(0, 0, 1));
        key.charges = charges;
        key.HandleSecondaryInteraction(*player);
        for (int use = 1; use < charges; ++use) {
            inventory->Left().UseItem();
            EXPECT_TRUE(inventory->Left().IsEquipped());
            EXPECT_TRUE(key.leftHandItem->activeSelf());
        }
        inventory->Left().UseItem();
        EXPECT_EQ(key.used, charges);
        EXPECT_FALSE(inventory->Left().IsEquipped());
        EXPECT_EQ(inventory->Left().handItem.Get(), nullptr);
        EXPECT_FALSE(key.leftHandItem->activeSelf());
        EXPECT_FALSE(key.gameObject().activeSelf());  // gone for good
        // The last use removes the item instead of counting down to zero: three charges go 3, 2,
        // 1, and the third use leaves the 1.
        EXPECT_EQ(key.charges, 1);
        inventory->Left().UseItem();  // an empty hand uses nothing
        EXPECT_EQ(key.used, charges);
    }
}

TEST_F(HandsTest, APickUpWithoutItsHandModelIsReportedNotHalfPicked) {
    Equipable& broken = engine.activeScene().CreateObject("Broken").AddComponent<Equipable>();
    // The error has to come before any state changes: the object stays in the room and the hand
    // stays empty.
    EXPECT_THROW(broken.HandleInteraction(*player), std::logic_error);
    EXPECT_TRUE(broken.gameObject().activeSelf());
    EXPECT_FALSE(inventory->Right().IsEquipped());
}

}  // namespace
