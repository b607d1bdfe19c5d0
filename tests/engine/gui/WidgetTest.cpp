/*
 * Drives buttons, event triggers, sliders and scroll views with finger events and checks the
 * values they end up with. The tests share one scene, in which the button and the trigger act on
 * the slider through listener lists written in YAML, and the scroll view and its bar refer to each
 * other's state. Input takes effect when a frame runs, so each check on a pointer's effect comes
 * after Frame. SetValue and the other direct calls on a slider show at once.
 */
#include <gtest/gtest.h>

#include "GuiWorld.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventTrigger.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Slider.h"

using namespace engine;

namespace {

// A button at the left that sets the slider; an event trigger beside it; a 400-wide slider
// from 0 to 10 along (400..800, 100..140); a scroll view of 300 x 400 over 1000-tall content
// with a bar, and a button inside the content at its very top.
const char* SCENE = R"(
objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Ok
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [0, 0], size: [100, 100]}
          - Image: {}
          - Button:
              onClick: [{target: Canvas/Volume, component: Slider, call: SetValue, arg: 5}]
      - name: Pad
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [200, 0], size: [100, 100]}
          - Image: {}
          - EventTrigger:
              pointerDown: [{target: Canvas/Volume, component: Slider, call: SetValue, arg: 1}]
              pointerClick: [{target: Canvas/Volume, component: Slider, call: SetValue, arg: 2}]
      - name: Volume
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [400, 100], size: [400, 40]}
          - Image: {}
          - Slider: {minValue: 0, maxValue: 10, value: 3, fillRect: {ref: Canvas/Volume/Fill}}
        children:
          - name: Fill
            components: [{Rect: {}}]
      - name: Scroll
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [900, 200], size: [300, 400]}
          - Image: {}
          - ScrollView: {content: {ref: Canvas/Scroll/Content}, verticalScrollbar: {ref: Canvas/Bar}}
        children:
          - name: Content
            components: [{Rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 1000]}}]
            children:
              - name: Top
                components:
                  - Rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 100]}
                  - Image: {}
                  - Button: {}
      - name: Bar
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [1220, 200], size: [20, 400]}
          - Image: {}
          - Scrollbar: {handleRect: {ref: Canvas/Bar/Handle}}
        children:
          - name: Handle
            components: [{Rect: {}}]
)";

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Load(SCENE);
        // Runs one frame before the first input, so the widgets have started and been laid out.
        w.Frame();
    }
    // Press and release reach the GUI in the same frame and must still count as a click.
    void Tap(Vec2 p) {
        w.Down(0, p);
        w.Up(0, p);
        w.Frame();
    }
    gui::Slider& volume() { return w.Get<gui::Slider>("Canvas/Volume"); }
    guitest::GuiWorld w;
};

TEST_F(WidgetTest, ButtonsRunTheirListenersOnClickOnlyWhileInteractable) {
    auto& ok = w.Get<gui::Button>("Canvas/Ok");
    int clicks = 0;
    // A listener added in code runs beside the scene's own entries and is kept apart from them.
    ok.onClick.AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(volume().value(), 3.0f);  // the scene's value runs nothing
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(volume().value(), 5.0f);  // the scene's action ran too
    w.Down(0, {50, 50});
    w.Frame();
    EXPECT_EQ(w.Get<gui::Graphic>("Canvas/Ok").drawColor().r, 0.78f);  // pressed looks pressed
    // The button ends at x = 100, so x = 150 is outside: the press ends without a click, and the
    // tint goes back to full.
    w.Up(0, {150, 50});                                                // released off the button
    w.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.Get<gui::Graphic>("Canvas/Ok").drawColor().r, 1.0f);
    // While not interactable, the button ignores a tap that would otherwise count.
    ok.SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    ok.SetInteractable(true);
    // Clears the listeners added in code, so the next tap leaves clicks at 1 although the button
    // works again.
    ok.onClick.RemoveAllListeners();
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ok.onClick.actions.size(), 1u);  // the scene's entries stay
}

TEST_F(WidgetTest, EventTriggerRunsTheListOfEachPointerEvent) {
    w.Down(0, {250, 50});
    w.Frame();
    // The press alone has run the pointerDown list; the click list waits for the release.
    EXPECT_FLOAT_EQ(volume().value(), 1.0f);
    w.Up(0, {250, 50});
    w.Frame();
    EXPECT_FLOAT_EQ(volume().value(), 2.0f);
}

TEST_F(WidgetTest, SliderFollowsThePointerWithinItsRangeAndReportsChanges) {
    int changes = 0;
    volume().onValueChanged.AddListener([&] { ++changes; });
    // The slider starts at x = 400 and is 400 wide: (500 - 400) / 400 = 0.25, which is 2.5 on the
    // range 0 to 10.
    w.Down(0, {500, 120});  // a quarter along
    w.Frame();
    EXPECT_FLOAT_EQ(volume().value(), 2.5f);
    // The fill shows the value by moving its right anchor to the same fraction.
    EXPECT_FLOAT_EQ(w.Get<gui::Rect>("Canvas/Volume/Fill").anchorMax.x, 0.25f);
    // The press holds the drag even off the slider, and y plays no part. As the value stays 2.5,
    // no change is reported.
    w.Move(0, {500, 300});  // off the slider, same place along it: no change
    w.Frame();
    EXPECT_EQ(changes, 1);
    // Far past the right end the value stops at the maximum, which counts as one change.
    w.Move(0, {5000, 300});
    w.Frame();
    EXPECT_FLOAT_EQ(volume().value(), 10.0f);
    EXPECT_EQ(changes, 2);
    w.Up(0, {5000, 300});
    volume().wholeNumbers = true;
    // With whole numbers on, 4.4 rounds to 4; the next call shows that the range applies to values
    // set in code too.
    volume().SetValue(4.4f);
    EXPECT_FLOAT_EQ(volume().value(), 4.0f);
    volume().SetValue(-7.0f);
    EXPECT_FLOAT_EQ(volume().value(), 0.0f);
}

TEST_F(WidgetTest, ScrollViewDragsContentWithinItsEdgesAndKeepsItsBarInStep) {
    auto& view = w.Get<gui::ScrollView>("Canvas/Scroll");
    auto& bar = w.Get<gui::Scrollbar>("Canvas/Bar");
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);  // starts at the top
    // The bar's size is the visible share of the content: 400 of 1000. Its value matches the
    // scroll position, with 1 at the top.
    EXPECT_FLOAT_EQ(bar.size(), 0.4f);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    // This point lies below the top button, on the view itself. The content can move 1000 - 400 =
    // 600, so 300 gives 1 - 300/600 = 0.5.
    w.Down(0, {1000, 300});
    w.Move(0, {1000, 600});  // drag the content up 300 of its 600 to spare
    w.Frame();
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0.5f, 1e-5);
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5);
    // Much further than the content can go; it stops with its lower edge at the viewport's, at
    // position 0.
    w.Move(0, {1000, 5000});
    w.Up(0, {1000, 5000});
    w.Frame();
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0.0f, 1e-5);
    // The top button has scrolled out of the viewport: a tap where it was hits the view.
    EXPECT_EQ(w.gui.Raycast({1000, 550})->gameObject().name(), "Scroll");
    // The link works the other way as well: setting the bar scrolls the content back to the top.
    bar.SetValue(1.0f);
    w.Frame();
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1.0f, 1e-5);
    EXPECT_EQ(w.gui.Raycast({1000, 550})->gameObject().name(), "Top");
}

}  // namespace
