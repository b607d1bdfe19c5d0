// A whole headless frame of the game scene as shipped (the playground until the house exists):
// every engine service, the player standing at the spawn with the controller on (its ground probe
// each physics step), the tutorial closed. Nothing is drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "ui/WindowManager.h"

namespace {

void BM_PlaygroundHeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ModuleSet modules;
    modules.Install(engine, engine::ModuleConfig{});
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::SceneLoader loader(&project);
    engine.SetActiveScene(
        loader.Load(std::string(ZV_SOURCE_DIR) + "/content/scenes/Playground.yaml", "Game"));
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
    WindowManager::CloseAll();
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    const size_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaygroundHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
