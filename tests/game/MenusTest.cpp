// The menus' scene-flow pieces on their own: the loading image's colour by store, the loading
// scene's single request, the pause handlers' exact time-scale tests, and handlers that go on
// without an advertising front.
#include <gtest/gtest.h>

#include "ads/AdEmpty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Image.h"
#include "game/Settings.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"
#include "ui/menus/ButtonsBehaviour.h"
#include "ui/menus/HideLoadingImage.h"
#include "ui/menus/LoadingScreen.h"

using namespace engine;

namespace {

// Gives each test a fresh engine with its modules and three named scenes in the build list.
// Clearing the log at the start lets a test count lines without a starting mark.
class MenusTest : public ::testing::Test {
protected:
    MenusTest() {
        modules.Install(engine, ModuleConfig{});
        engine.SetBuildList({{"Menu", ""}, {"Loading", ""}, {"Game", ""}});
        LogCapture::Clear();
    }
    ~MenusTest() override {
        // The store and the time scale are static and outlive the engine, so they are put back
        // here for the tests that follow.
        AdEmpty::SetPlatformForTests(AdEmpty::platformName::VIVO);
        Time::SetTimeScale(1.0f);
    }
    Engine engine;
    ModuleSet modules;
};

TEST_F(MenusTest, TheLoadingImageIsBlackOnMiAndWhiteElsewhere) {
    struct Case {
        AdEmpty::platformName store;
        Color want;
    };
    for (Case c :
         {Case{AdEmpty::platformName::MI, {0, 0, 0, 1}}, Case{AdEmpty::platformName::VIVO, {1, 1, 1, 1}},
          Case{AdEmpty::platformName::OPPO, {1, 1, 1, 1}}}) {
        AdEmpty::SetPlatformForTests(c.store);
        SceneObject& o = engine.activeScene().CreateObject("Backdrop");
        gui::Image& image = o.AddComponent<gui::Image>();
        // Mid grey is neither of the wanted colours, so an image left untouched fails in each
        // case.
        image.color = Color{0.5f, 0.5f, 0.5f, 1};
        o.AddComponent<HideLoadingImage>();
        engine.activeScene().Activate();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(image.color, c.want) << static_cast<int>(c.store);
        SceneObject::Destroy(o);
        engine.Frame(1.0 / 60);
    }
}

// The loader asks on its first frame, and the next scene is built once.
TEST_F(MenusTest, TheLoadingScreenAsksForItsSceneOnce) {
    int built = 0;
    // Scenes are made in memory, and each build raises the counter, so a second request would show
    // as a second build.
    engine.SetSceneBuilder([&](const BuildEntry& entry, int index) {
        ++built;
        return std::make_unique<Scene>(entry.name, index);
    });
    LoadingScreen& screen = engine.activeScene().CreateObject("Loader").AddComponent<LoadingScreen>();
    screen.nextSceneName = "Game";
    engine.activeScene().Activate();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    // More frames after the switch would bring out a request that was still pending or repeated.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(built, 1);
}

TEST_F(MenusTest, PauseStopsOnlyTimeAtOneAndResumesOnlyFromZero) {
    SceneObject& root = engine.activeScene().CreateObject("Shell");
    SceneObject& options = engine.activeScene().CreateObject("Options", &root);
    options.AddComponent<Window>().key = "options";
    options.SetActive(false);
    WindowManager& windows = engine.activeScene().CreateObject("Windows").AddComponent<WindowManager>();
    // The window is entered by hand in both the list and the key map, under the same key it
    // carries itself.
    windows.canvasWindows.push_back(options.GetComponent<Window>());
    windows.windows["options"] = options.GetComponent<Window>();
    ButtonsBehaviour& buttons = root.AddComponent<ButtonsBehaviour>();
    engine.activeScene().Activate();
    engine.Frame(1.0 / 60);
    struct Case {
        float before;
        float afterPause, afterBack;
    };
    // Pausing changes only a scale of exactly 1, and going back changes only exactly 0. So 1 goes
    // to 0 and returns to 1, and 0.5 passes through both untouched. A scale already at 0 stays
    // there on pause, yet going back still sets it to 1.
    for (Case c : {Case{1.0f, 0.0f, 1.0f}, Case{0.5f, 0.5f, 0.5f}, Case{0.0f, 0.0f, 1.0f}}) {
        Time::SetTimeScale(c.before);
        buttons.OnClickGameSettings();
        EXPECT_TRUE(options.activeSelf());
        EXPECT_EQ(Time::timeScale(), c.afterPause) << c.before;
        buttons.OnClickBackToGame();
        EXPECT_FALSE(options.activeSelf()) << "back closes every window";
        EXPECT_EQ(Time::timeScale(), c.afterBack) << c.before;
    }
    // No advertising front in this scene: the work is done, and each handler says so in a line.
    EXPECT_EQ(LogCapture::Count("ButtonsBehaviour.OnClickGameSettings: no advertising front"), 3);
    // Three cases, one line from each handler per case.
    EXPECT_EQ(LogCapture::Count("ButtonsBehaviour.OnClickBackToGame: no advertising front"), 3);
}

TEST_F(MenusTest, ADifficultyIsSelectedBeforeTheLoadingSceneLoads) {
    ButtonsBehaviour& buttons = engine.activeScene().CreateObject("Menu").AddComponent<ButtonsBehaviour>();
    engine.activeScene().Activate();
    // Skull goes first, so the second pass has to select Chicken anew, and Chicken is what later
    // tests find. No frame runs before the check, so the mode must be set inside the call itself,
    // not by the scene that loads. The lives tell the modes apart: 3 in Chicken, 1 in Skull.
    for (bool chicken : {false, true}) {
        buttons.GoToLoadingScreen(chicken);
        EXPECT_EQ(Settings::Instance().Lives(), chicken ? 3 : 1);
    }
}

}  // namespace
