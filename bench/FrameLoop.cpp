// One frame of 1,000 active objects with three components each whose hooks do nothing.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"

namespace {

struct Idle : engine::Component {
    // ClobberMemory does no work of its own but makes the compiler assume memory was touched, so
    // the hook is not optimised down to nothing.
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
    // Read after the warm-up, so one-off allocations of the first frames stay out. The division
    // below runs once the loop has ended and the iteration count is final: 50 allocations over 100
    // frames report 0.5.
    size_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// Components whose sequences wait every frame: for the next frame, for time, for the frame's end.
struct Ticker : engine::Component {
    engine::Sequence Loop() {
        // The loop never returns, so each component keeps one sequence waiting. At 1/60 s a frame,
        // the 0.05 s wait spans about three frames.
        for (;;) {
            co_await engine::NextFrame();
            co_await engine::Wait(0.05);
            co_await engine::EndOfFrame();
        }
    }
    void Start() override { StartSequence("Loop", Loop()); }
};

void BM_FrameWithSequences(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 200; ++i)
        engine.activeScene().CreateObject("Ticker" + std::to_string(i)).AddComponent<Ticker>();
    // Twenty frames are a third of a second, enough for several rounds of Loop, so each kind of
    // wait has been used before counting starts.
    for (int i = 0; i < 20; ++i) engine.Frame(1.0 / 60);
    size_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
