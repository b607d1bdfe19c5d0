// A whole headless frame of the game scene as shipped (the playground until the house exists):
// every engine service, the player standing at the spawn with the controller on (its ground probe
// each physics step), the tutorial closed. Nothing is drawn. And the same scene with 20 and 200
// crates more (props:1, props:10), come to rest, so the cost of more props is measured.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "ui/WindowManager.h"

namespace {

// Crates on a grid over the second room's floor, in layers of 100.
void AddCrates(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        const int layer = i / 100, cell = i % 100;
        engine::SceneObject& o = scene.CreateObject("ExtraCrate");
        o.transform().SetLocalPosition(
            engine::Vec3(-4.5f + float(cell % 10), 0.26f + 0.52f * float(layer), 14.5f + float(cell / 10)));
        o.transform().SetLocalScale(engine::Vec3(0.5f));
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<engine::RigidBody>();
        o.AddComponent<engine::MeshRenderer>().material = "crate";
    }
}

void BM_PlaygroundHeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ModuleSet modules;
    modules.Install(engine, engine::ModuleConfig{});
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::SceneLoader loader(&project);
    engine.SetActiveScene(
        loader.Load(std::string(ZV_SOURCE_DIR) + "/content/scenes/Playground.yaml", "Game"));
    AddCrates(engine.activeScene(), static_cast<int>(state.range(0)) * 20);
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
    WindowManager::CloseAll();
    for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 60);  // long enough for resting bodies to sleep
    const size_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaygroundHeadlessFrame)
    ->ArgName("props")
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
