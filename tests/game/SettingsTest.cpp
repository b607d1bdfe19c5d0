/*
 * Checks that the game settings hold the right values for each mode, and that the manager object
 * is made on demand, survives scene loads and gives way to a newer one. ExpectValues compares the
 * shared settings with a row of expected values, so a test selects a mode and then names the row
 * it should see. Where a test asks for a scene change or a destruction, it runs one engine frame
 * before it looks at the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/Settings.h"
#include "platform/LaunchOptions.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

using engine::Engine;
using Mode = Settings::GameModes;

namespace {

struct ModeValues {
    Mode mode;
    int lives;
    float battery, chaseAnimation, chaseMovement;
};

// Uses EXPECT rather than ASSERT, so one wrong value does not hide the others.
void ExpectValues(const ModeValues& want) {
    const Settings& s = Settings::Instance();
    EXPECT_EQ(s.Mode(), want.mode);
    EXPECT_EQ(s.Lives(), want.lives);
    EXPECT_FLOAT_EQ(s.FlashlightBatteryTime(), want.battery);
    EXPECT_FLOAT_EQ(s.AI_ChaseState_AnimationSpeed(), want.chaseAnimation);
    EXPECT_FLOAT_EQ(s.AI_ChaseState_MovementSpeed(), want.chaseMovement);
}

// Every value differs between the two rows, so a value left over from the other mode makes a test
// fail: 3 lives against 1, battery 50 against 25, chase movement 7.5 against 9.
const ModeValues CHICKEN{Mode::Chicken, 3, 50.0f, 0.8f, 7.5f};
const ModeValues SKULL{Mode::Skull, 1, 25.0f, 1.0f, 9.0f};

// The settings live for the whole process: every test leaves them in Chicken, as a fresh start.
class SettingsTest : public testing::Test {
protected:
    void TearDown() override { Settings::Instance().SelectMode(Mode::Chicken); }
};

TEST_F(SettingsTest, FirstUseHoldsChickenValuesAndTheSameInstanceStays) {
    ExpectValues(CHICKEN);
    EXPECT_FLOAT_EQ(Settings::Instance().CameraSensibility(), 0.0f);
    EXPECT_EQ(&Settings::Instance(), &Settings::Instance());
    // Compares addresses: the manager must hand out the shared object itself, not a copy that
    // could drift from it.
    EXPECT_EQ(&GameManager::Settings(), &Settings::Instance());
}

TEST_F(SettingsTest, SelectingAModeCopiesItsValuesAndSelectingBackRestoresThem) {
    Settings::Instance().SelectMode(Mode::Skull);
    ExpectValues(SKULL);
    Settings::Instance().SelectMode(Mode::Chicken);
    ExpectValues(CHICKEN);
}

TEST_F(SettingsTest, AnInvalidModeThrowsAfterStoringItAndKeepsTheOtherValues) {
    Settings& s = Settings::Instance();
    // Starts from Skull, not the default, so values that were kept can be told from values reset
    // to Chicken.
    s.SelectMode(Mode::Skull);
    try {
        s.SelectMode(static_cast<Mode>(2));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "GameMode not valid");
    }
    EXPECT_EQ(static_cast<int>(s.Mode()), 2);
    // Only the mode changes to 2; lives stay 1 and the battery time stays 25, as Skull left them.
    ModeValues kept = SKULL;
    kept.mode = static_cast<Mode>(2);
    ExpectValues(kept);
}

TEST_F(SettingsTest, TheModeLaunchOptionSelectsByNameAndRejectsOthers) {
    platform::ApplyLaunchOption("mode", "skull");
    ExpectValues(SKULL);
    platform::ApplyLaunchOption("mode", "Chicken");
    ExpectValues(CHICKEN);
    EXPECT_THROW(platform::ApplyLaunchOption("mode", "ostrich"), std::invalid_argument);
    // Unlike an invalid enum value, an unknown name leaves the stored mode untouched too.
    ExpectValues(CHICKEN);
}

TEST_F(SettingsTest, TheSelectedModeOutlivesASceneLoad) {
    Engine engine;
    Settings::Instance().SelectMode(Mode::Skull);
    engine.SetActiveScene(std::make_unique<engine::Scene>("Next"));
    engine.Frame(0.02);
    ExpectValues(SKULL);
}

TEST(GameManagerTest, MadeOnDemandAndKeptAcrossSceneLoadsUntilDestroyed) {
    Engine engine;
    GameManager& made = GameManager::Instance();
    EXPECT_EQ(&GameManager::Instance(), &made);
    // The manager sits in the persistent scene, so replacing the active scene does not take it
    // along.
    EXPECT_EQ(made.gameObject().scene(), &engine.persistentScene());
    engine.SetActiveScene(std::make_unique<engine::Scene>("Next"));
    engine.Frame(0.02);
    EXPECT_EQ(&GameManager::Instance(), &made);

    // A Ref turns empty once its target is destroyed, where a plain pointer would dangle.
    engine::Ref<GameManager> old = &made;
    engine::SceneObject::Destroy(made.gameObject());
    engine.Frame(0.02);
    EXPECT_FALSE(old);
    // The new manager is not compared with the old address, because the allocator may hand out the
    // same memory again.
    engine::Ref<GameManager> again = &GameManager::Instance();
    EXPECT_TRUE(again);
    EXPECT_EQ(&GameManager::Instance(), again.Get());
}

// A manager placed in a scene registers itself and replaces the one before it.
TEST(GameManagerTest, TheNewestRegistrationWins) {
    Engine engine;
    GameManager& first = GameManager::Instance();
    GameManager& placed = engine.activeScene().CreateObject("Placed").AddComponent<GameManager>();
    EXPECT_EQ(&GameManager::Instance(), &placed);
    EXPECT_NE(&GameManager::Instance(), &first);
}

// With no life left a fresh run starts through the loading scene; otherwise the lives window opens.
TEST(GameManagerTest, RetryLoadsTheLoadingSceneOrOpensTheLivesWindow) {
    Engine engine;
    engine.SetBuildList({{"Loading", "loading.yaml"}});
    // Builds an empty scene that carries only the entry's name and index, so the test needs no
    // scene file.
    engine.SetSceneBuilder([](const engine::BuildEntry& e, int index) {
        return std::make_unique<engine::Scene>(e.name, index);
    });
    engine::SceneObject& ui = engine.activeScene().CreateObject("UI");
    engine::SceneObject& lives = engine.activeScene().CreateObject("LifesLeft", &ui);
    Window& window = lives.AddComponent<Window>();
    window.key = "lifes-left";
    lives.SetActive(false);
    ui.SetActive(false);
    // The window list is set while the object is inactive, so it is in place before the manager's
    // object is switched on.
    ui.AddComponent<WindowManager>().canvasWindows = {&window};
    ui.SetActive(true);

    Player::Lives = 1;
    GameManager::Retry();
    engine.Frame(0.02);
    EXPECT_TRUE(window.isOpen());
    // "Untitled" is the scene the engine began with: with a life left, nothing was loaded.
    EXPECT_EQ(engine.activeScene().name(), "Untitled");

    Player::Lives = 0;
    GameManager::Retry();
    engine.Frame(0.02);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
}

}  // namespace
