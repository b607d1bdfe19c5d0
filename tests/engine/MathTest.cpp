// The vector slerp: directions turn and lengths interpolate, also between opposite vectors
// (a move through the parent's origin), which must arrive instead of only shrinking.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

TEST(MathTest, SlerpVecTurnsDirectionsAndInterpolatesLengths) {
    struct Case {
        Vec3 a, b;
        float t;
        Vec3 want;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 2, 0}, 0.5f, Vec3(0.70710678f, 0.70710678f, 0) * 1.5f},
        {{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},      // the same direction: length only
        {{0, 0, 0}, {0, 0, 2}, 0.25f, {0, 0, 0.5f}},  // from the origin: straight
        {{1, 0, 0}, {-2, 0, 0}, 1.0f, {-2, 0, 0}},    // opposite: arrives
        {{0, 1, 0}, {0, -1, 0}, 1.0f, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 got = math::SlerpVec(c.a, c.b, c.t);
        EXPECT_NEAR(glm::distance(got, c.want), 0.0f, 1e-5f) << c.t;
    }
    // Opposite, half way: a quarter turn off the line, at the mean length.
    const Vec3 half = math::SlerpVec(Vec3(1, 0, 0), Vec3(-3, 0, 0), 0.5f);
    EXPECT_NEAR(glm::length(half), 2.0f, 1e-5f);
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
    // Stepped as a bar moves (a fixed fraction of the remaining way each frame), it arrives.
    Vec3 p(0.5f, 0, 0);
    const Vec3 target(-0.5f, 0, 0);
    int frames = 0;
    while (glm::distance(p, target) >= 0.01f && frames < 2000) {
        p = math::SlerpVec(p, target, 1.0f / 60);
        ++frames;
    }
    EXPECT_LT(frames, 2000);
}

}  // namespace
