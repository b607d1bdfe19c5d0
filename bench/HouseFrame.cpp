// A whole headless frame of the house, the game scene as shipped, with every system on: the
// player stands in the storage room (behind boards the enemy cannot pass) with the flashlight out,
// and the enemy is set chasing him across the house whenever she stops. Nothing is drawn. The
// frame's median and 99th percentile are reported, and the allocations of the steady state.
// And the load of the house, navigation bake included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "ai/EnemyAI.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "ui/WindowManager.h"

namespace {

const std::string HOUSE = std::string(ZV_SOURCE_DIR) + "/content/scenes/ZevivorIdada.yaml";

void BM_HouseHeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ModuleSet modules;
    modules.Install(engine, engine::ModuleConfig{});
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::SceneLoader loader(&project);
    engine.SetActiveScene(loader.Load(HOUSE, "ZevivorIdada"));
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
    WindowManager::CloseAll();
    engine.Find("PlayerRig/Body")->transform().SetPosition(engine::Vec3(21, 3.98, 12));
    engine.Find("PlayerRig/Body/Camera/RightHand/FlashlightR")->SetActive(true);
    auto* enemy = engine.Find("Woman")->GetComponent<EnemyAI>();
    // Sent chasing every 3 s when she is back on her rounds; the doors she opens on the way,
    // her stuns and her searches run their course in between.
    long frame = 0;
    const auto chase = [&] {
        if (++frame % 180) return;
        const EnemyState s = enemy->current();
        if (s == EnemyState::Patrol || s == EnemyState::Waiting || s == EnemyState::LookAround)
            enemy->ChangeState(EnemyState::Chase);
    };
    for (int i = 0; i < 300; ++i) {
        chase();
        engine.Frame(1.0 / 60);
    }
    std::vector<double> times;
    times.reserve(1 << 16);
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        chase();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60);
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
}
BENCHMARK(BM_HouseHeadlessFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_LoadHouse(benchmark::State& state) {
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    for (auto _ : state) {
        engine::Engine engine;
        engine::ModuleSet modules;
        modules.Install(engine, engine::ModuleConfig{});
        engine::SceneLoader loader(&project);
        engine.SetActiveScene(loader.Load(HOUSE, "ZevivorIdada"));
        engine.Frame(1.0 / 60);  // the first frame: starts, the bake
        benchmark::DoNotOptimize(engine.activeScene().roots().size());
    }
}
BENCHMARK(BM_LoadHouse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
