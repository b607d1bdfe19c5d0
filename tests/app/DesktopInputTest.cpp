/*
 * Queues SDL events by hand and checks what the game's controls make of them once the desktop
 * input source has read them. Load brings up SDL events, the services, the scene and the source in
 * that order, and looks up the controller after three frames. Key and Mouse only queue an event
 * and Frames steps the engine that picks it up, so a test posts, steps and then reads the stick
 * axis, the hub's flags or the body's transform.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/player/DesktopInput.h"
#include "controls/InputControl.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// The rig with the hub and the game's controls, and the desktop's input as the platform's
// source: the keyboard and the right mouse button must work the same widgets fingers do.
class DesktopInputTest : public testing::Test {
protected:
    void SetUp() override { Load("input_hub", "PlayerRig/Body"); }
    void Load(const char* fixture, const char* body) {
        // A failed ASSERT returns from Load alone, but as SetUp called it, GoogleTest then skips
        // the test body, so no test runs with a null fpc.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        modules.Install(e, ModuleConfig{});
        project = ProjectSettings::Load(ProjectSettings::DefaultFile());
        e.SetActiveScene(SceneLoader(&project).Load(
            std::string(ZV_SOURCE_DIR) + "/tests/fixtures/" + fixture + ".yaml", fixture));
        InputSystem::Current()->SetSource(std::make_unique<app::DesktopInput>());
        Frames(3);
        fpc = e.Find(body)->GetComponent<TouchScreenFPC>();
        ASSERT_NE(fpc, nullptr);
    }
    // SDL counts the starts of each subsystem, so this gives back the one taken in Load.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(1.0 / 60);
    }
    static void Key(SDL_Keycode key, bool down) {
        // SDL_PushEvent copies the event into the queue, so a local one will do. What is not set
        // stays zero, modifiers and scancode included.
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.sym = key;
        SDL_PushEvent(&ev);
    }
    static void Mouse(Uint32 type, int x, int y, int dx = 0, int dy = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            // SDL does not work out the relative motion of a pushed event, so it is passed beside
            // the position: from 300 to 310 is x = 310 with dx = 10.
            ev.motion.x = x, ev.motion.y = y, ev.motion.xrel = dx, ev.motion.yrel = dy;
        } else {
            ev.button.button = SDL_BUTTON_RIGHT, ev.button.x = x, ev.button.y = y;
        }
        SDL_PushEvent(&ev);
    }

    // Declared before the modules, so it is destroyed after them.
    Engine e;
    ModuleSet modules;
    ProjectSettings project;
    TouchScreenFPC* fpc = nullptr;
};

TEST_F(DesktopInputTest, KeysPushTheStickAndPressTheButtons) {
    Key(SDLK_w, true);
    Frames(2);
    EXPECT_NEAR(fpc->runAxis.y, 0.6f, 0.01f) << "W holds the stick 60 px up: walking";
    EXPECT_TRUE(fpc->m_IsWalking);
    Key(SDLK_LSHIFT, true);
    Key(SDLK_d, true);
    Frames(2);
    EXPECT_GT(fpc->runAxis.x, 0.5f);
    EXPECT_GT(fpc->runAxis.y, 0.5f);
    EXPECT_FALSE(fpc->m_IsWalking) << "Shift pushes it far: running";
    Key(SDLK_w, false);
    Key(SDLK_d, false);
    Key(SDLK_LSHIFT, false);
    Frames(2);
    EXPECT_EQ(fpc->runAxis, Vec2(0));

    // A tap shows in the hub's flags for the one frame after it.
    Key(SDLK_f, true);
    Frames(1);
    EXPECT_TRUE(InputControl::IsInteracting()) << "F taps the interaction button";
    // 40 frames are about 0.67 s of holding, with no further key event in between.
    Frames(40);
    EXPECT_TRUE(InputControl::IsCasting()) << "and holds it while held";
    Key(SDLK_f, false);
    Frames(2);
    EXPECT_FALSE(InputControl::IsCasting());

    Key(SDLK_e, true);
    Frames(1);
    EXPECT_TRUE(InputControl::IsUsingRightHand());
    Key(SDLK_e, false);
    // The release of E and the press of Q reach the same frame, so one hand must drop out as the
    // other comes in.
    Key(SDLK_q, true);
    Frames(1);
    EXPECT_TRUE(InputControl::IsUsingLeftHand());
    EXPECT_FALSE(InputControl::IsUsingRightHand());
    Key(SDLK_q, false);
    Frames(1);
}

TEST_F(DesktopInputTest, ARightDragLooksAndAFocusLossLetsEverythingGo) {
    const float yawBefore = e.Find("PlayerRig/Body")->transform().eulerAngles().y;
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    Frames(1);
    Mouse(SDL_MOUSEMOTION, 310, 300, 10, 0);
    Frames(2);
    // DeltaAngle keeps the turn right across the wrap: from 355 to 5 degrees is 10, where a
    // subtraction gives -350.
    float turned = math::DeltaAngle(yawBefore, e.Find("PlayerRig/Body")->transform().eulerAngles().y);
    EXPECT_NEAR(turned, 10.0f, 0.5f) << "10 px of right-drag turns the view as a 10 px swipe does";

    Key(SDLK_w, true);
    Frames(2);
    EXPECT_GT(fpc->runAxis.y, 0.5f);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    Frames(2);
    EXPECT_EQ(fpc->runAxis, Vec2(0)) << "a key held across a focus loss is let go";
    // No button-up was sent, so 90 px of motion without a further turn shows that the focus loss
    // itself ended the drag.
    Mouse(SDL_MOUSEMOTION, 400, 300, 90, 0);
    Frames(2);
    EXPECT_NEAR(math::DeltaAngle(yawBefore, e.Find("PlayerRig/Body")->transform().eulerAngles().y), turned,
                0.01f)
        << "and so is the right button";
}

TEST_F(DesktopInputTest, AResizedWindowKeepsTheControlsWorking) {
    // Video is started here because this test alone needs a real window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window =
        SDL_CreateWindow("resize", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetWindowSize(window, 1920, 1080);
    SDL_Event resized{};
    // For a size change, data1 and data2 carry the new width and height, and the ID ties the event
    // to the window made above.
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(window);
    resized.window.data1 = 1920;
    resized.window.data2 = 1080;
    SDL_PushEvent(&resized);
    Frames(2);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Key(SDLK_w, true);
    Frames(2);
    EXPECT_GT(fpc->runAxis.y, 0.3f) << "the stick still answers after the layout changed";
    EXPECT_NEAR(fpc->runAxis.x, 0.0f, 1e-3f) << "measured from the stick's new centre";
    EXPECT_TRUE(fpc->m_IsWalking) << "W walks, whatever the window's size";
    Key(SDLK_w, false);
    Frames(2);
    EXPECT_EQ(fpc->runAxis, Vec2(0));
    Key(SDLK_f, true);
    Frames(1);
    EXPECT_TRUE(InputControl::IsInteracting()) << "and the buttons too";
    Key(SDLK_f, false);
    Frames(1);
    // The window goes before the subsystem it belongs to. Load's own start of the event subsystem
    // still counts until TearDown.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopInputTest, AMinimisedWindowComesBackWithWorkingControls) {
    // Sets the subtype alone; windowID stays 0, which SDL gives to no window.
    auto window = [](Uint8 event) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = event;
        SDL_PushEvent(&ev);
    };
    Key(SDLK_w, true);
    Frames(2);
    EXPECT_GT(fpc->runAxis.y, 0.5f);
    // What a window manager sends when the player minimises with W still down.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(2);
    EXPECT_EQ(fpc->runAxis, Vec2(0)) << "nothing walks on while the window is away";
    Key(SDLK_w, false);  // released while away: arrives after the focus came back
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The late key-up finds the stick already let go and must not move it.
    Frames(2);
    EXPECT_EQ(fpc->runAxis, Vec2(0));
    Key(SDLK_w, true);
    Frames(2);
    EXPECT_GT(fpc->runAxis.y, 0.5f) << "the stick answers again";
    Key(SDLK_w, false);
    Frames(2);
    EXPECT_EQ(fpc->runAxis, Vec2(0));
}

// The jump button is found through the panel wiring, with or without a hub.
class DesktopJumpTest : public DesktopInputTest {
protected:
    // Replaces the base SetUp rather than adding to it, so the hub scene is not loaded first.
    void SetUp() override { Load("touch_panel", "Player"); }
};

TEST_F(DesktopJumpTest, SpacePressesTheJumpButton) {
    Frames(30);  // settle on the floor
    // Measured after settling, so that the jump and the landing are compared with where the body
    // really stands.
    const float ground = fpc->transform().position().y;
    Key(SDLK_SPACE, true);
    Frames(10);
    EXPECT_GT(fpc->transform().position().y, ground + 0.3f);
    Key(SDLK_SPACE, false);
    // One second, long enough for the body to be back on the floor.
    Frames(60);
    EXPECT_NEAR(fpc->transform().position().y, ground, 0.05f);
}

}  // namespace
