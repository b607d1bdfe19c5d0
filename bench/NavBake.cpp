// Baking the navigation mesh of a 40 x 40 m hall with 361 boxes, at two cell sizes: the work a
// scene load adds for navigation.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "NavHall.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSystem.h"

namespace {

using namespace engine;

void BM_NavBake(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    NavBakeSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    Engine engine;
    NavMeshSystem nav(settings);
    engine.AddModule(&nav);
    bench::BuildNavHall(engine.activeScene());
    for (auto _ : state) {
        if (!nav.Bake(engine.activeScene())) state.SkipWithError("bake failed");
    }
    state.counters["polygons"] = nav.polygonCount();
    engine.RemoveModule(&nav);
}
BENCHMARK(BM_NavBake)
    ->Arg(20)
    ->Arg(10)
    ->ArgName("cell_cm")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
