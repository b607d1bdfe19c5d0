/*
 * Checks the seeded generator behind the game's draws: repeatability, the limits of the ranges,
 * bad arguments and the spread of points, and the GUID source that runs beside it. The generator's
 * state is static and shared, so tests that look at drawn values call Seed first and then depend
 * on the exact order of their draws. The statistical checks run on fixed seeds, so they give the
 * same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {
// A mix of every kind of draw, so a change in how any of them consumes the generator shows.
std::vector<float> Draws(uint32_t seed) {
    // Reseeding here makes the result depend on the seed alone, whatever was drawn before. Each
    // pass adds six floats, so two runs compare 300 values exactly.
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(-5, 100)));
        out.push_back(Random::Range(-2.0f, 3.0f));
        out.push_back(Random::Value());
        const engine::Vec3 p = Random::InsideUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}
}  // namespace

TEST(Random, SameSeedRepeatsTheSequenceAndOtherSeedsDiffer) {
    const auto a = Draws(7);
    EXPECT_EQ(a, Draws(7));
    EXPECT_NE(a, Draws(8));
    // Fixed values: the draws must not change with the standard library, the compiler or a rewrite,
    // or recorded playtest seeds would stop meaning what they meant.
    Random::Seed(7);
    // These five expectations form one sequence after Seed(7): adding, removing or reordering a
    // draw shifts those that follow.
    EXPECT_EQ(Random::Range(0, 1000), 76);
    EXPECT_EQ(Random::Range(0, 1000), 227);
    EXPECT_EQ(Random::Range(0, 1000), 779);
    EXPECT_FLOAT_EQ(Random::Range(-2.0f, 3.0f), -0.40513885f);
    EXPECT_FLOAT_EQ(Random::Value(), 0.438409209f);
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
    Random::Seed(1);
    struct Case {
        int min, max;
    };
    // The upper bound is exclusive, so {-4, -1} may give -4, -3 and -2: three values, which is max
    // - min. {0, 1} can only give 0.
    for (const Case c : {Case{0, 1}, Case{0, 3}, Case{-4, -1}, Case{1, 9}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // The widest range neither overflows nor gets stuck at one end.
    std::set<bool> signs;
    // The width here is 4294967295, more than an int holds, so max - min cannot be computed in
    // int.
    for (int i = 0; i < 100; ++i) signs.insert(Random::Range(INT_MIN, INT_MAX) < 0);
    EXPECT_EQ(signs.size(), 2u);
}

TEST(Random, FloatRangeIsInclusiveAndStaysInside) {
    Random::Seed(2);
    // Equal bounds are valid for floats, where both ends count, while the integer overload throws
    // on them.
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // Both start at the wrong end, so the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(-3.0f, 7.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 7.0f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // The width, 6e38, is above the largest float (about 3.4e38), so a plain max - min in float
    // would give infinity.
    const float huge = Random::Range(-3.0e38f, 3.0e38f);
    EXPECT_TRUE(std::isfinite(huge));
}

TEST(Random, EmptyOrBadRangesThrow) {
    EXPECT_THROW(Random::Range(3, 3), std::invalid_argument);
    EXPECT_THROW(Random::Range(4, 3), std::invalid_argument);
    EXPECT_THROW(Random::Range(1.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(Random::Range(0.0f, INFINITY), std::invalid_argument);
    EXPECT_THROW(Random::Range(NAN, 1.0f), std::invalid_argument);
}

TEST(Random, PointsInsideTheUnitSphereFillIt) {
    Random::Seed(3);
    int octants[8] = {};
    int outerShell = 0;
    const int n = 8000;
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 p = Random::InsideUnitSphere();
        const float len2 = glm::dot(p, p);
        ASSERT_LE(len2, 1.0f);
        if (len2 > 0.5f) ++outerShell;
        // One bit per axis: x and z positive with y negative gives 1 | 0 | 4 = 5.
        ++octants[(p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2];
    }
    // 1000 points are expected per octant, give or take 200.
    for (int count : octants) EXPECT_NEAR(count, n / 8, n / 40);
    // Uniform in volume: the share beyond radius r is 1 − r³; for r² = 0.5 that is about 0.646.
    EXPECT_NEAR(static_cast<double>(outerShell) / n, 1.0 - std::pow(0.5, 1.5), 0.03);
}

TEST(Random, GuidsAreVersion4TextsAndUnique) {
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string g = Random::NewGuid();
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(std::regex_match(g, shape)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Random, GuidsNeitherRepeatWithTheSeedNorShiftTheGameDraws) {
    Random::Seed(11);
    const std::string g1 = Random::NewGuid();
    const int afterGuid = Random::Range(0, 1 << 30);
    Random::Seed(11);
    EXPECT_NE(Random::NewGuid(), g1);
    Random::Seed(11);
    // The same first draw with and without a GUID before it shows that NewGuid takes nothing from
    // the seeded sequence.
    EXPECT_EQ(Random::Range(0, 1 << 30), afterGuid);
}
