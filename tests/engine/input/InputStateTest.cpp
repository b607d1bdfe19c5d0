/*
 * Checks how input events become the per-frame state that the static Input and Screen calls
 * report. In the first group, events are injected and take effect at BeginFrame, which also moves
 * touches on to their next phase and drops those that ended the frame before. Positions are pixels
 * with y up. The later tests feed SDL events to the converter, which scales fingers by the screen
 * size, flips y and gives out small finger ids, first by direct calls and then through SDL's own
 * queue.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlEventSource.h"

using namespace engine;
using K = InputEvent::Kind;

namespace {

class InputTest : public ::testing::Test {
protected:
    // The static Input and Screen calls in these tests answer from this system.
    InputSystem input{1280, 720};
    // An empty list still counts as a frame; that is how the tests let down, up and phase changes
    // expire.
    void Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) input.Inject(e);
        input.BeginFrame();
    }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
    Frame({InputEvent::Finger(K::FingerDown, 0, {100, 200})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Two moves in one frame merge: the delta is their sum, (15, -10) from (100, 200), and the
    // position is the last one.
    Frame(
        {InputEvent::Finger(K::FingerMove, 0, {110, 200}), InputEvent::Finger(K::FingerMove, 0, {115, 190})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(15, -10));
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(115, 190));
    Frame({InputEvent::Finger(K::FingerUp, 0, {115, 190})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch was visible for one frame and is gone in the next.
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the last touch throws instead of returning an empty touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, PressAndReleaseInOneFrameKeepBothPointerActionsInOrder) {
    Frame({InputEvent::Finger(K::FingerDown, 3, {10, 10}), InputEvent::Finger(K::FingerUp, 3, {12, 10}),
           InputEvent::Mouse(K::MouseDown, 0, {50, 60})});
    // The list keeps the order of injection across fingers and mouse, which the GUI needs to see a
    // press before its release.
    const auto& a = input.state().pointerActions();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].kind, PointerAction::Kind::Press);
    EXPECT_EQ(a[1].kind, PointerAction::Kind::Release);
    EXPECT_EQ(a[1].pointerId, 3);
    EXPECT_EQ(a[2].pointerId, MOUSE_POINTER_ID);
    // The touch goes straight to Ended, so code that polls phases does not see Began here; the
    // action list keeps the press.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, UnknownFingersAreIgnoredAndALostFingerVanishes) {
    // A release or move without an earlier press creates neither a touch nor a pointer action.
    Frame({InputEvent::Finger(K::FingerUp, 7, {1, 1}), InputEvent::Finger(K::FingerMove, 8, {1, 1})});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(input.state().pointerActions().empty());
    Frame({InputEvent::Finger(K::FingerDown, 1, {5, 5})});
    Frame({InputEvent::Finger(K::FingerLost, 1, {})});
    EXPECT_EQ(Input::touchCount(), 0);
    // The touch disappears without an Ended phase, but the list carries a Lost action, so whoever
    // tracks presses can tell it from a release.
    ASSERT_EQ(input.state().pointerActions().size(), 1u);
    EXPECT_EQ(input.state().pointerActions()[0].kind, PointerAction::Kind::Lost);
}

TEST_F(InputTest, MouseButtonsAndKeysLastOneFrameForDownAndUp) {
    // Button 2 is the middle one, which the test expects behind Fire2.
    Frame({InputEvent::Mouse(K::MouseDown, 2, {300, 400}), InputEvent::Key(K::KeyDown, KeyCode::Space)});
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 400));
    // A middle button does not press the GUI pointer.
    EXPECT_TRUE(input.state().pointerActions().empty());
    // A repeated key-down for a key already held is not a new press. The new frame also ends the
    // button's down state, while both stay held.
    Frame({InputEvent::Key(K::KeyDown, KeyCode::Space)});  // auto-repeat
    EXPECT_FALSE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Frame({InputEvent::Mouse(K::MouseUp, 2, {300, 400}), InputEvent::Key(K::KeyUp, KeyCode::Space)});
    // Up is reported in the frame of the release, when the button already reads as not held.
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
    EXPECT_FALSE(Input::GetButton("Fire2"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // The right button is the desktop's look drag, not the throw; G throws too.
    Frame({InputEvent::Mouse(K::MouseDown, 1, {300, 400})});
    EXPECT_FALSE(Input::GetButton("Fire2"));
    Frame({InputEvent::Mouse(K::MouseUp, 1, {300, 400}), InputEvent::Key(K::KeyDown, KeyCode::G)});
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    // An unknown button name throws rather than reading as not pressed.
    EXPECT_THROW(Input::GetButton("Fire9"), std::invalid_argument);
}

TEST_F(InputTest, ScreenSizeAndOrientationFollowResizes) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // The orientation comes from the shape: taller than wide is portrait.
    Frame({InputEvent::Resize(720, 1280)});
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // The refused size leaves the last good one, 720 x 1280, in place.
    Frame({InputEvent::Resize(0, 10)});  // nonsense sizes are refused
    EXPECT_EQ(Screen::width(), 720);
}

TEST(SdlEventSourceTest, FingersBecomePixelsAndTouchMadeMouseEventsAreDropped) {
    SdlEventSource src;
    src.SetScreenSize(1000, 500);
    std::vector<InputEvent> out;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 5;
    // Too large for 32 bits; SDL's finger ids are 64-bit and are mapped to small ones.
    e.tfinger.fingerId = 123456789012LL;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.2f;
    src.Convert(e, out);
    e.tfinger.fingerId = 99;  // a second finger gets the next free id
    src.Convert(e, out);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id. Passing them on would report the
    // same tap twice.
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    src.Convert(m, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, K::FingerDown);
    EXPECT_EQ(out[0].id, 0);
    EXPECT_EQ(out[1].id, 1);
    // x is 0.25 * 1000 = 250. SDL counts y from the top, so 0.2 becomes (1 - 0.2) * 500 = 400.
    EXPECT_EQ(out[0].position, Vec2(250, 400));  // y up
    // The release is reported under the small id given at the press, and then frees it.
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 123456789012LL;
    src.Convert(e, out);
    EXPECT_EQ(out.back().kind, K::FingerUp);
    EXPECT_EQ(out.back().id, 0);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;  // id 0 is free again
    // Takes the lowest free id, 0, although the other finger still holds 1.
    src.Convert(e, out);
    EXPECT_EQ(out.back().id, 0);
    // A device other than the touch one is a real mouse, so the event passes.
    m.button.which = 0;
    // SDL numbers the right button 3; the converted event calls it 1.
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 10;
    m.button.y = 100;
    src.Convert(m, out);
    EXPECT_EQ(out.back().kind, K::MouseDown);
    EXPECT_EQ(out.back().id, 1);
    // Mouse positions are already in pixels, so y is just flipped: 500 - 100 = 400.
    EXPECT_EQ(out.back().position, Vec2(10, 400));
}

TEST(SdlEventSourceTest, PushedEventsArriveThroughPoll) {
    // SDL's event queue has to be running before events can be pushed to it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlEventSource src;
    src.SetScreenSize(800, 600);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    // SDL copies the event into its queue, so a local variable will do.
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&k);
    std::vector<InputEvent> out;
    // One poll empties both events in the order they were pushed.
    src.Poll(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].position, Vec2(400, 300));
    EXPECT_EQ(out[1].key, KeyCode::W);
    // Balances the init above, so the queue does not stay open for other tests.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
