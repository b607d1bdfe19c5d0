/*
 * Checks how the physics section of the project settings turns into pairs of layer numbers that
 * ignore each other. Good text must give the pairs in written order, absent settings must give
 * none, and malformed text must raise a DataError that points at its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;

namespace {

TEST(PhysicsSettingsTest, ReadsLayerPairsAndNamesTheBadValue) {
    const auto layers = [](const std::string& name) {
        // -1 marks an unknown name, which is how the misspelt "Thought" below becomes an error.
        return name == "Thoughts" ? 13 : name == "Enemy" ? 9 : -1;
    };
    const PhysicsSettings s = PhysicsSettings::FromProjectSettings(
        ParseYamlText("physics: {ignoreCollisions: [[Thoughts, Enemy], [2, Thoughts]]}\n", "project.yaml"),
        layers);
    // Names and plain numbers mix: [2, Thoughts] becomes {2, 13}.
    EXPECT_EQ(s.ignoredPairs, (std::vector<std::pair<int, int>>{{13, 9}, {2, 13}}));
    EXPECT_TRUE(PhysicsSettings::FromProjectSettings(Value::Map()).ignoredPairs.empty());
    EXPECT_TRUE(
        PhysicsSettings::FromProjectSettings(ParseYamlText("nav: {}\n", "p.yaml")).ignoredPairs.empty());
    for (const char* bad :
         {"physics: {ignoreCollision: []}\n", "physics: [1]\n",
          "physics: {ignoreCollisions: [Thoughts, Enemy]}\n", "physics: {ignoreCollisions: [[Thoughts]]}\n",
          "physics: {ignoreCollisions: [[Thoughts, Enemy, 2]]}\n",
          "physics: {ignoreCollisions: [[Thought, Enemy]]}\n", "physics: {ignoreCollisions: [[13, 32]]}\n",
          "physics: {ignoreCollisions: 3}\n"}) {
        try {
            PhysicsSettings::FromProjectSettings(ParseYamlText(bad, "project.yaml"), layers);
            // Does not end the test, so the remaining texts are still tried.
            ADD_FAILURE() << bad;
        } catch (const DataError& e) {
            // rfind from position 0 is a starts-with test.
            EXPECT_EQ(std::string(e.what()).rfind("project.yaml:1:", 0), 0u) << e.what();
        }
    }
}

}  // namespace
