// One frame of 200 animated doors (the game's door controller), a fifth of them swinging at
// any time: the animators' whole per-frame cost, and what they allocate.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

void BM_Animators(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    std::vector<engine::Animator*> doors;
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& door = scene.CreateObject("Door" + std::to_string(i));
        engine::SceneObject& hinge = scene.CreateObject("Hinge");
        hinge.transform().SetParent(&door.transform(), false);
        auto& a = door.AddComponent<engine::Animator>();
        a.controller = engine::AnimatorControllerAsset("door");
        doors.push_back(&a);
    }
    long frame = 0;
    // Each door turns round every 5 s, staggered so that swings overlap.
    auto step = [&] {
        for (size_t i = 0; i < doors.size(); ++i)
            if ((frame + static_cast<long>(i) * 3) % 300 == 0)
                doors[i]->SetBool("open", !doors[i]->GetBool("open"));
        engine.Frame(1.0 / 60);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) step();  // every door has been through every state
    size_t before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["animators"] = static_cast<double>(doors.size());
}
BENCHMARK(BM_Animators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
