// Making the materials' textures from their recipes, as a scene's first frame does for every
// material it shows: one 256 × 256 texture of each recipe the house uses.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Value.h"
#include "engine/render/TextureRecipes.h"

namespace {

constexpr std::array<const char*, 5> RECIPES = {
    "{recipe: wood, planks: 4, seed: 2}",  "{recipe: plaster, seed: 3}",
    "{recipe: tiles, count: 4, seed: 1}",  "{recipe: rust, seed: 2}",
    "{recipe: noise, scale: 16, seed: 5}",
};

void BM_TextureRecipe(benchmark::State& state) {
    const engine::Value recipe =
        engine::ParseYamlText(RECIPES[static_cast<size_t>(state.range(0))], "recipe");
    for (auto _ : state) {
        engine::ImagePtr image = engine::TextureRecipes::Generate(recipe);
        benchmark::DoNotOptimize(image->rgba.data());
    }
    state.SetLabel(recipe.Get("recipe")->asString());
}
BENCHMARK(BM_TextureRecipe)
    ->DenseRange(0, static_cast<int>(RECIPES.size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
