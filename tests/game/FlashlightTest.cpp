#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/gui/Image.h"
#include "engine/render/Light.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "interaction/Battery.h"
#include "interaction/Equipable.h"
#include "interaction/Flashlight.h"

using namespace engine;

namespace {

// A flashlight model in each hand sharing one meter, and a battery, built in code.
class FlashlightTest : public ::testing::Test {
protected:
    explicit FlashlightTest(Settings::GameModes mode = Settings::GameModes::Chicken) {
        Settings::Instance().SelectMode(mode);
        modules.Install(engine, ModuleConfig{});
        Scene& s = engine.activeScene();
        SceneObject& meter = s.CreateObject("Meter");
        fill = &s.CreateObject("Fill", &meter).AddComponent<gui::Image>();
        fill->type = gui::ImageType::Filled;
        for (int hand = 0; hand < 2; ++hand) {
            SceneObject& model = s.CreateObject(hand ? "FlashlightL" : "FlashlightR");
            SceneObject& beam = s.CreateObject("Beam", &model);
            Flashlight& f = model.AddComponent<Flashlight>();
            f.flashLight = &beam.AddComponent<Light>();
            f.flashLightObject = &beam;
            f.battery = &meter;
            f.batteryUI = fill;
            model.SetActive(false);
            (hand ? left : right) = &f;
        }
        SceneObject& cell = s.CreateObject("Cell");
        battery = &cell.AddComponent<Battery>();
        battery->armFlashlightR = &right->gameObject();
        battery->armFlashlightL = &left->gameObject();
        player = &s.CreateObject("Rig").AddComponent<Player>();
        pickUp = &s.CreateObject("Torch").AddComponent<Equipable>();
        s.Activate();
    }
    ~FlashlightTest() override { Settings::Instance().SelectMode(Settings::GameModes::Chicken); }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kDt) engine.Frame(kDt);
    }
    static constexpr double kDt = 1.0 / 60.0;
    Engine engine;
    ModuleSet modules;
    gui::Image* fill = nullptr;
    Flashlight* right = nullptr;
    Flashlight* left = nullptr;
    Battery* battery = nullptr;
    Player* player = nullptr;
    Equipable* pickUp = nullptr;
};

// A full meter lasts batteryTime × 10 s of light (Chicken 500 s, Skull 250 s), to the frame; off,
// the level stays; put away, it stays and the meter hides.
TEST_F(FlashlightTest, AFullMeterLastsTheModesTimeOfLightOnly) {
    right->gameObject().SetActive(true);
    engine.Frame(kDt);
    ASSERT_TRUE(right->isActive);
    fill->SetFillAmount(1.0f);
    Seconds(500.0 - 2 * kDt);
    EXPECT_TRUE(right->isActive) << "still shining a frame before 500 s";
    Seconds(3 * kDt);
    EXPECT_FALSE(right->isActive);
    EXPECT_FALSE(right->flashLightObject->activeSelf());
    fill->SetFillAmount(0.5f);
    Seconds(600);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f) << "off, the level stays";
    right->gameObject().SetActive(false);
    EXPECT_FALSE(right->battery->activeSelf()) << "put away, the meter hides";
    right->gameObject().SetActive(true);
    EXPECT_TRUE(right->battery->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

class SkullFlashlightTest : public FlashlightTest {
protected:
    SkullFlashlightTest() : FlashlightTest(Settings::GameModes::Skull) {}
};

TEST_F(SkullFlashlightTest, InSkullAFullMeterLasts250Seconds) {
    right->gameObject().SetActive(true);
    engine.Frame(kDt);
    fill->SetFillAmount(1.0f);
    Seconds(250.0 - 2 * kDt);
    EXPECT_TRUE(right->isActive);
    Seconds(3 * kDt);
    EXPECT_FALSE(right->isActive);
}

// Switched on empty, it lights for one frame and goes out at the end of it.
TEST_F(FlashlightTest, AnEmptyFlashlightGoesOutAtTheEndOfTheFrame) {
    right->gameObject().SetActive(true);
    engine.Frame(kDt);
    fill->SetFillAmount(0.0f);
    engine.Frame(kDt);
    ASSERT_FALSE(right->isActive);
    right->Use(*pickUp);
    EXPECT_TRUE(right->flashLightObject->activeSelf());
    engine.Frame(kDt);
    EXPECT_FALSE(right->isActive);
    EXPECT_FALSE(right->flashLightObject->activeSelf());
}

// Loading a battery, one fresh battery a case: to full at most, and spent 0.3 s later; a full
// meter refuses it and it stays. With a flashlight in each hand the left one takes it.
TEST_F(FlashlightTest, BatteriesFillTheMeterToFullAtMost) {
    left->gameObject().SetActive(true);
    right->gameObject().SetActive(true);
    SceneObject& other = engine.activeScene().CreateObject("RightFill");
    gui::Image& rightFill = other.AddComponent<gui::Image>();
    right->batteryUI = &rightFill;
    engine.Frame(kDt);
    left->Use(*pickUp);  // off: the levels stay put while the cases run
    right->Use(*pickUp);
    struct Case {
        float before, charge, after;
        bool spent;
    };
    for (Case c : {Case{0.8f, 0.5f, 1.0f, true}, Case{0.5f, 0.5f, 1.0f, true}, Case{0.0f, 1.0f, 1.0f, true},
                   Case{1.0f, 0.5f, 1.0f, false}}) {
        battery->gameObject().SetActive(true);
        fill->SetFillAmount(c.before);
        rightFill.SetFillAmount(0.25f);
        battery->batteryCharge = c.charge;
        try {
            battery->HandleInteraction(*player);
        } catch (const std::exception&) {
            // A full meter shows its message; this scene has no message line to show it on.
        }
        Seconds(0.35);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.after) << c.before << " + " << c.charge;
        EXPECT_EQ(battery->gameObject().activeSelf(), !c.spent) << c.before << " + " << c.charge;
        EXPECT_FLOAT_EQ(rightFill.fillAmount(), 0.25f) << "the left hand's flashlight takes it";
    }
}

}  // namespace
