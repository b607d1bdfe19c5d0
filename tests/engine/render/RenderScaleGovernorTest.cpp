#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/RenderScaleGovernor.h"

using engine::RenderScaleGovernor;

namespace {

// Runs the governor against a machine whose frame time at a scale is `cost(scale)`.
float Settle(RenderScaleGovernor& g, float scale, const std::function<float(float)>& cost,
             int frames = 2000) {
    for (int i = 0; i < frames; ++i) scale = g.Follow(cost(scale), scale);
    return scale;
}

TEST(RenderScaleGovernorTest, FollowsThePixelsButTakesBackAStepThatDoesNotPay) {
    engine::LogCapture::Clear();
    struct Case {
        const char* machine;
        float start;
        std::function<float(float)> cost;
        float lo, hi;  // where the scale must end up
    };
    const Case cases[] = {
        {"bound by its pixels, too slow at full size", 1.0f, [](float s) { return 30.0f * s * s; }, 0.6f,
         0.7f},
        {"fast enough: climbs back to full size", 0.5f, [](float s) { return 8.0f * s * s; }, 1.0f, 1.0f},
        // A little too slow at full size: straight to 80 %, never a 95 % that the stretch eats.
        {"a little too slow", 1.0f, [](float s) { return 16.0f * s * s; }, 0.8f, 0.8f},
        // Slow whatever the size (presenting, upscaling): the step down is taken back for good.
        {"not bound by its pixels", 1.0f, [](float s) { return s < 1.0f ? 21.0f : 20.0f; }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        RenderScaleGovernor g;
        g.SetTarget(14.2f);
        const float end = Settle(g, c.start, c.cost);
        EXPECT_GE(end, c.lo) << c.machine;
        EXPECT_LE(end, c.hi) << c.machine;
    }
    EXPECT_GE(engine::LogCapture::Find("no faster than"), 0) << "the step taken back is said";

    RenderScaleGovernor stepping;  // every scale it chooses below full size is 80 % or less
    stepping.SetTarget(14.2f);
    float scale = 1.0f;
    for (int i = 0; i < 3000; ++i) {
        scale = stepping.Follow(15.0f * scale * scale + (i % 7), scale);
        EXPECT_TRUE(scale == 1.0f || scale <= RenderScaleGovernor::LARGEST_SCALED + 1e-6f) << scale;
    }

    // Held up by a window over the view at first, then bound by the 3D view's pixels once it
    // closes: the step down taken back then does not keep the scale up for good.
    // From 21 ms the change to 30 lifts the floor at once; from 27, within 15 %, the wait does.
    for (const float gui : {21.0f, 27.0f}) {
        RenderScaleGovernor g;
        g.SetTarget(14.2f);
        int frame = 0;
        const float end = Settle(
            g, 1.0f, [&](float s) { return ++frame < 1000 ? (s < 1.0f ? gui + 0.2f : gui) : 30.0f * s * s; });
        EXPECT_GE(end, 0.6f) << gui;
        EXPECT_LE(end, 0.7f) << gui;
    }
    EXPECT_GE(engine::LogCapture::Find("trying smaller again"), 0);

    RenderScaleGovernor fixed;  // no target: the scale is left alone
    EXPECT_EQ(Settle(fixed, 0.75f, [](float) { return 100.0f; }), 0.75f);
}

}  // namespace
