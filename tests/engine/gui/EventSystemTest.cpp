#include <gtest/gtest.h>

#include "GuiWorld.h"
#include "engine/core/Log.h"

using namespace engine;
using guitest::Events;
using guitest::GuiWorld;
using Strings = std::vector<std::string>;

namespace {

// Back (0,0)-(600,400) with a child covering it; Front (400,200)-(800,600) above it; a glass
// pane over everything that lets pointers through; a drag-only parent around a press-only
// child at the right.
const char* SCENE = R"(
objects:
  - name: Canvas
    components: [{Canvas: {referenceResolution: [1280, 720]}}]
    children:
      - name: Back
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], size: [600, 400]}
          - Image: {}
          - GuiPointerProbe: {}
        children:
          - name: Label
            components:
              - Rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}
              - Text: {text: back}
      - name: Front
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [400, 200], size: [400, 400]}
          - Image: {}
          - GuiPointerProbe: {}
      - name: List
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [900, 0], size: [300, 700]}
          - Image: {}
          - GuiPointerProbe: {events: 8}
        children:
          - name: Item
            components:
              - Rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 100]}
              - Image: {}
              - GuiPointerProbe: {events: 7}
      - name: Glass
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0]}
          - Image: {raycastTarget: false, color: [1, 1, 1, 0.2]}
)";

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Load(SCENE);
        w.Frame();
        Events().clear();
    }
    GuiWorld w;
};

TEST_F(EventSystemTest, TopmostTargetGetsThePressAndHitsBubbleUpToAReceiver) {
    w.Down(0, {500, 300});  // Back and Front overlap here; the glass above lets it through
    w.Up(0, {500, 300});
    w.Down(1, {100, 100});  // on Back's label, which takes no events itself
    w.Up(1, {101, 100});
    w.Frame();
    EXPECT_EQ(Events(), (Strings{"Front.down(0)", "Front.up(0)", "Front.click(0)", "Back.down(1)",
                                 "Back.up(1)", "Back.click(1)"}));
}

TEST_F(EventSystemTest, PressedTargetKeepsDragsAndReleaseButClicksOnlyWhenReleasedOverIt) {
    w.Down(0, {100, 100});
    w.Frame();
    w.Move(0, {700, 500});  // now over Front
    w.Frame();
    auto& back = w.Get<guitest::PointerProbe>("Canvas/Back");
    EXPECT_EQ(back.last.delta, Vec2(600, 400));
    EXPECT_EQ(back.last.pressPosition, Vec2(100, 100));
    w.Up(0, {700, 500});
    w.Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down(0)", "Back.drag(0)", "Back.up(0)"}));
}

TEST_F(EventSystemTest, SeveralFingersAreRoutedEachToItsOwnTarget) {
    w.Down(0, {50, 50});
    w.Down(1, {700, 550});
    w.Frame();
    w.Move(1, {710, 550});
    w.Move(0, {60, 40});
    w.Down(2, {1000, 300});  // the list: nothing wants presses there
    w.Move(2, {1000, 320});
    w.Frame();
    EXPECT_EQ(Events(),
              (Strings{"Back.down(0)", "Front.down(1)", "Front.drag(1)", "Back.drag(0)", "List.drag(2)"}));
    EXPECT_EQ(w.gui.events().pressedCount(), 3u);
}

TEST_F(EventSystemTest, PressAndDragMayGoToDifferentObjects) {
    w.Down(0, {1000, 650});  // on the item at the list's top
    w.Move(0, {1000, 600});
    w.Up(0, {1000, 600});
    w.Frame();
    EXPECT_EQ(Events(), (Strings{"Item.down(0)", "List.drag(0)", "Item.up(0)", "Item.click(0)"}));
}

TEST_F(EventSystemTest, BadPointerInputNeverLeavesAWidgetHeld) {
    w.Up(5, {100, 100});    // a release without a press
    w.Move(6, {100, 100});  // a finger never seen
    w.Frame();
    EXPECT_TRUE(Events().empty());

    // A finger lost without release is let go at the next press of any pointer.
    w.Down(2, {100, 100});
    w.Frame();
    w.Send(InputEvent::Kind::FingerLost, 2, {});
    w.Frame();
    EXPECT_TRUE(w.gui.events().IsPressed(2));
    w.Down(0, {500, 300});
    w.Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down(2)", "Back.up(2)", "Front.down(0)"}));
    EXPECT_FALSE(w.gui.events().IsPressed(2));

    // A second press of a pointer still down releases the first one.
    Events().clear();
    w.input.Inject(InputEvent::Mouse(InputEvent::Kind::MouseDown, 0, {100, 100}));
    w.Frame();
    w.input.state().Apply(InputEvent::Mouse(InputEvent::Kind::MouseUp, 0, {100, 100}));  // lost on the way
    w.input.Inject(InputEvent::Mouse(InputEvent::Kind::MouseDown, 0, {100, 100}));
    w.Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down(-1)", "Back.up(-1)", "Back.down(-1)"}));
}

TEST_F(EventSystemTest, InactiveObjectsAreNotHitAndDisabledReceiversHearNothing) {
    w.engine.Find("Canvas/Front")->SetActive(false);
    w.Down(0, {500, 300});
    w.Up(0, {500, 300});
    w.Frame();
    EXPECT_EQ(Events(), (Strings{"Back.down(0)", "Back.up(0)", "Back.click(0)"}));
    Events().clear();
    w.Get<guitest::PointerProbe>("Canvas/Back").SetEnabled(false);
    w.Down(0, {100, 100});
    w.Frame();
    EXPECT_TRUE(Events().empty());
}

class Thrower : public Component, public gui::PointerReceiver {
public:
    uint32_t pointerEvents() const override { return ALL; }
    void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("boom"); }
};

TEST_F(EventSystemTest, AThrowingHookIsLoggedWithItsObjectAndTheOthersStillRun) {
    w.engine.Find("Canvas/Back")->AddComponent<Thrower>();
    LogCapture::Clear();
    w.Down(0, {100, 100});
    w.Frame();
    EXPECT_GE(LogCapture::Find("Canvas/Back ("), 0);
    EXPECT_EQ(LogCapture::ExpectFailures("OnPointerDown: boom"), 1);
    EXPECT_EQ(Events(), (Strings{"Back.down(0)"}));
}

}  // namespace
