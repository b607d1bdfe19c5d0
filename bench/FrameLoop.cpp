// One frame of 1,000 active objects with three components each whose hooks do nothing.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"

namespace {

struct Idle : engine::Component {
    void Update() override { benchmark::ClobberMemory(); }
    void FixedUpdate() override {}
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& o = scene.CreateObject("Object" + std::to_string(i));
        o.AddComponent<Idle>();
        o.AddComponent<Idle>();
        o.AddComponent<Idle>();
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);  // starts done, lists built
    size_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
