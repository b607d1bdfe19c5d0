/*
 * Checks how rectangles are placed from anchors, pivot, position and size, and how a canvas scales
 * them to the screen. The table cases call Place directly with a fixed parent; the canvas test
 * loads a scene and changes the screen size under it. Coordinates have y up.
 */
#include <gtest/gtest.h>

#include "GuiWorld.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Rect.h"

using namespace engine;
using engine::gui::Rect;
using engine::gui::ScreenRect;

namespace {

// One row of the table: the rectangle's inputs and the corners expected inside the parent used by
// the test below.
struct PlaceCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 wantMin, wantMax;
};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, LaysOutInsideItsParent) {
    const PlaceCase& c = GetParam();
    Engine engine;
    Rect& r = engine.activeScene().CreateObject("R").AddComponent<Rect>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    ScreenRect got = r.Place(ScreenRect{Vec2(100, 50), Vec2(1100, 550)});  // 1000 x 500
    EXPECT_EQ(got.min, c.wantMin);
    EXPECT_EQ(got.max, c.wantMax);
}

// Size adds to the span between the anchors. In "stretched" that span is 1000 wide, so size -20
// gives 980, centred as 110 to 1090. In "bottom_strip" the vertical span is 0, so y runs from 50 +
// 5 to 55 + 80.
INSTANTIATE_TEST_SUITE_P(
    Rects, PlaceTest,
    ::testing::Values(
        PlaceCase{"centred", {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {200, 100}, {500, 250}, {700, 350}},
        PlaceCase{"corner_pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {110, 70}, {310, 170}},
        PlaceCase{"top_right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1040, 490}, {1090, 540}},
        PlaceCase{"stretched", {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-20, -40}, {110, 70}, {1090, 530}},
        PlaceCase{"bottom_strip", {0, 0}, {1, 0}, {0.5, 0}, {0, 5}, {0, 80}, {100, 55}, {1100, 135}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CanvasTest, ReferenceResolutionFitsTheScreenAndRectsFollowIt) {
    guitest::GuiWorld w;
    w.input.state().SetScreenSize(2560, 1440);
    w.Load(R"(
objects:
  - name: Canvas
    components: [{Canvas: {referenceResolution: [1280, 720]}}]
    children:
      - name: Stick
        components: [{Rect: {anchorMin: [0, 0], anchorMax: [0, 0], position: [150, 150], size: [200, 200]}}]
        children:
          - name: Knob
            components: [{Rect: {position: [40, 0], size: [80, 80]}}]
)");
    Rect& stick = w.Get<Rect>("Canvas/Stick");
    EXPECT_FLOAT_EQ(stick.scaleFactor(), 2.0f);
    EXPECT_EQ(stick.screenPosition(), Vec2(300, 300));
    EXPECT_FLOAT_EQ(stick.width(), 200.0f);
    // At scale 2 the knob's centre lies 40 * 2 = 80 right of the stick's, and half its size is 80
    // pixels, so its corner is (300, 220).
    EXPECT_EQ(w.Get<Rect>("Canvas/Stick/Knob").screenRect().min, Vec2(300 + 80 - 80, 300 - 80));
    // A screen of another shape: the narrower ratio wins and the canvas grows the other way.
    w.input.state().SetScreenSize(1280, 1024);
    // The ratios are 1280/1280 = 1 and 1024/720, about 1.42. The new size shows without a frame in
    // between.
    EXPECT_FLOAT_EQ(stick.scaleFactor(), 1.0f);
    EXPECT_EQ(w.Get<gui::Canvas>("Canvas").canvasRect().max, Vec2(1280, 1024));
}

}  // namespace
