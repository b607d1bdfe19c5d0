// The hint deck: nine in a row are the nine texts once each, the tenth starts a new random order,
// and the orders differ from one cycle (and seed) to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "ui/menus/Hint.h"

namespace {

std::vector<std::string> Cycle() {
    std::vector<std::string> got;
    for (int i = 0; i < 9; ++i) got.push_back(Hint().Value());
    return got;
}

TEST(HintTest, EachCycleIsAPermutationOfTheNineTexts) {
    engine::Random::Seed(7);
    Hint::ResetDeal();
    const std::set<std::string> all(Hint::Texts().begin(), Hint::Texts().end());
    ASSERT_EQ(all.size(), 9u);
    std::vector<std::vector<std::string>> cycles;
    for (int c = 0; c < 6; ++c) {
        cycles.push_back(Cycle());
        EXPECT_EQ(std::set<std::string>(cycles.back().begin(), cycles.back().end()), all) << "cycle " << c;
    }
    // Random orders: six cycles of nine are not all the same order, nor the table's.
    EXPECT_FALSE(std::all_of(cycles.begin(), cycles.end(), [&](const auto& c) { return c == cycles[0]; }));
    EXPECT_FALSE(std::all_of(cycles.begin(), cycles.end(), [](const auto& c) { return c == Hint::Texts(); }));
}

// Half a cycle dealt, then the next hints carry on where it stopped (the deal is the process's).
TEST(HintTest, TheDealCarriesOnFromOneHintToTheNext) {
    engine::Random::Seed(11);
    Hint::ResetDeal();
    std::vector<std::string> first;
    for (int i = 0; i < 4; ++i) first.push_back(Hint().Value());
    for (int i = 0; i < 5; ++i) first.push_back(Hint().Value());
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 9u);
    Hint::ResetDeal();
}

}  // namespace
