// Tools and what they act on, set up wrong at run time (built in code, past the checker): each
// says what is missing once, with its object's path, and goes on without it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/gui/Image.h"
#include "game/Player.h"
#include "interaction/Battery.h"
#include "interaction/Equipable.h"
#include "interaction/Flashlight.h"
#include "interaction/Hammer.h"
#include "interaction/Screw.h"

using namespace engine;

namespace {

class ToolsTest : public ::testing::Test {
protected:
    ToolsTest() {
        modules.Install(engine, ModuleConfig{});
        LogCapture::Clear();
    }
    Engine engine;
    ModuleSet modules;
};

TEST_F(ToolsTest, AToolWithoutAnimatorOrSoundSaysSoOnceAndStillWorks) {
    Scene& s = engine.activeScene();
    Hammer& hammer = s.CreateObject("Hand").AddComponent<Hammer>();
    hammer.swingSound = "swing";
    Equipable& pickUp = s.CreateObject("HammerItem").AddComponent<Equipable>();
    s.Activate();
    engine.Frame(1.0 / 60);
    for (int i = 0; i < 3; ++i) {
        hammer.Use(pickUp);
        hammer.PlayHammerSound();
        engine.Frame(1.0 / 60);
    }
    EXPECT_EQ(LogCapture::ExpectFailures("Hand: no Animator to play the tool's \"attack\""), 1);
    EXPECT_EQ(LogCapture::ExpectFailures("Hand: no AudioSource to play swing"), 1);
}

TEST_F(ToolsTest, AScrewWithNothingToHoldTurnsOutAndSaysSoOnce) {
    Scene& s = engine.activeScene();
    Screw& screw = s.CreateObject("Panel").AddComponent<Screw>();
    s.Activate();
    engine.Frame(1.0 / 60);
    screw.Unscrew();
    screw.Unscrew();
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(screw.isScrewed);
    EXPECT_EQ(LogCapture::ExpectFailures("Panel: a Screw with no ScrewedItem above it holds nothing"), 1);
    EXPECT_EQ(LogCapture::ExpectFailures("Panel: a Screw with no Animation does not turn"), 1);
}

// A charge the scene could not hold (set by code) loads nothing and is reported each time.
TEST_F(ToolsTest, ABatteryWithAChargeThatIsNoChargeLoadsNothing) {
    Scene& s = engine.activeScene();
    SceneObject& model = s.CreateObject("FlashlightL");
    Flashlight& flashlight = model.AddComponent<Flashlight>();
    gui::Image& fill = s.CreateObject("Fill").AddComponent<gui::Image>();
    flashlight.batteryUI = &fill;
    SceneObject& cell = s.CreateObject("Cell");
    Battery& battery = cell.AddComponent<Battery>();
    battery.armFlashlightL = &model;
    battery.armFlashlightR = &model;
    Player& player = s.CreateObject("Rig").AddComponent<Player>();
    s.Activate();
    engine.Frame(1.0 / 60);
    flashlight.isActive = false;  // off: the level stays where the battery leaves it
    fill.SetFillAmount(0.25f);
    for (float charge : {std::numeric_limits<float>::quiet_NaN(), -0.5f}) {
        battery.batteryCharge = charge;
        battery.HandleInteraction(player);
        engine.Frame(0.5);
        EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
        EXPECT_TRUE(cell.activeSelf());
    }
    EXPECT_EQ(LogCapture::ExpectFailures("Cell: a battery charge of"), 2);
}

}  // namespace
