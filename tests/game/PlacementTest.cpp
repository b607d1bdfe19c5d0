// Random placement across runs: the same seed puts every item on the same spot; over many seeds
// each item lands on every one of its spots and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "game/Settings.h"

using namespace engine;

namespace {

using Place = std::tuple<float, float, float>;

// Where the level's start put ChickenB, ChickenC and Box, for one seed.
std::map<std::string, Place> PlacesFor(uint32_t seed) {
    Engine engine;
    ModuleSet modules;
    modules.Install(engine, ModuleConfig{});
    Settings::Instance().SetMode(Settings::GameModes::Chicken);
    Random::Seed(seed);
    ProjectSettings project = ProjectSettings::Load(ProjectSettings::DefaultFile());
    SceneLoader loader(&project);
    engine.SetActiveScene(loader.Load(ZV_SOURCE_DIR "/tests/fixtures/collectible_rooms.yaml", "Cellar"));
    engine.Frame(1.0 / 60);
    std::map<std::string, Place> out;
    for (const char* name : {"ChickenB", "ChickenC", "Box"}) {
        const Vec3 p = engine.Find(name)->transform().position();
        out[name] =
            Place{std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, std::round(p.z * 100) / 100};
    }
    engine.SetActiveScene(std::make_unique<Scene>("Empty"));
    return out;
}

TEST(PlacementTest, TheSameSeedGivesTheSamePlacesAndSeedsCoverEverySpot) {
    EXPECT_EQ(PlacesFor(42), PlacesFor(42));
    const std::map<std::string, std::set<Place>> spots{
        {"ChickenB", {{0, 1, 5}, {1.5f, 1, 5}, {1, 1, 5}, {2, 1, 5}}},
        {"ChickenC", {{4, 1, 2}, {4, 1, 4}}},
        {"Box", {{5, 0.3f, 7}, {5.5f, 0.3f, 7.5f}}},
    };
    std::map<std::string, std::set<Place>> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed)
        for (const auto& [name, place] : PlacesFor(seed)) seen[name].insert(place);
    EXPECT_EQ(seen, spots);
}

}  // namespace
