#include <gtest/gtest.h>

#include "GuiWorld.h"
#include "engine/gui/Image.h"

using namespace engine;

namespace {

// A 200 x 100 bar at (100, 100) from the bottom left of a 1280 x 720 screen, and a viewport
// that shows only the top half of a tall child.
const char* SCENE = R"(
objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Bar
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [100, 100], size: [200, 100]}
          - Image: {type: Filled, fillAmount: 0.25, color: [1, 0, 0, 1]}
      - name: View
        components:
          - Rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [500, 100], size: [100, 100], clip: true}
        children:
          - name: Tall
            components:
              - Rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200]}
              - Image: {}
)";

TEST(DrawListTest, FilledImagesShowTheirFillAndClipsCutQuadsWithTheirPicture) {
    guitest::GuiWorld w;
    w.Load(SCENE);
    const GuiDrawList& dl = w.gui.DrawList();
    ASSERT_EQ(dl.quads.size(), 2u);
    const GuiQuad& bar = dl.quads[0];  // hierarchy order: the bar first
    EXPECT_EQ(dl.screenHeight, 720);
    EXPECT_EQ(bar.min, Vec2(100, 720 - 200));  // top left, y down
    EXPECT_EQ(bar.max, Vec2(150, 720 - 100));
    EXPECT_FLOAT_EQ(bar.uvMax.x, 0.25f);
    EXPECT_EQ(bar.color, (Color{1, 0, 0, 1}));
    const GuiQuad& tall = dl.quads[1];
    EXPECT_EQ(tall.min, Vec2(500, 720 - 200));
    EXPECT_EQ(tall.max, Vec2(600, 720 - 100));
    EXPECT_FLOAT_EQ(tall.uvMin.y, 0.0f);
    EXPECT_FLOAT_EQ(tall.uvMax.y, 0.5f);  // only the top half of the picture shows
}

TEST(DrawListTest, FillAmountIsClampedAndOtherFillsGrowFromTheirOrigin) {
    guitest::GuiWorld w;
    w.Load(SCENE);
    auto& bar = w.Get<gui::Image>("Canvas/Bar");
    bar.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    bar.SetFillAmount(-3.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    EXPECT_EQ(w.gui.DrawList().quads.size(), 1u);  // an empty fill draws nothing
    bar.SetFillAmount(0.5f);
    bar.fillMethod = gui::FillMethod::Vertical;
    const GuiQuad& q = w.gui.DrawList().quads[0];
    EXPECT_EQ(q.min, Vec2(100, 720 - 150));  // the lower half
    EXPECT_EQ(q.max, Vec2(300, 720 - 100));
    EXPECT_FLOAT_EQ(q.uvMin.y, 0.5f);
    bar.fillMethod = gui::FillMethod::Horizontal;
    bar.fillOrigin = 1;
    EXPECT_EQ(w.gui.DrawList().quads[0].min.x, 200.0f);
    w.engine.Find("Canvas/Bar")->SetActive(false);
    EXPECT_EQ(w.gui.DrawList().quads.size(), 1u);
}

}  // namespace
