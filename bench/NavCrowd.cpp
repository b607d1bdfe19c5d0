// Agents walking the boxes hall from corner to corner: one frame of the navigation service
// (the crowd step, the path measure, the transform write) with its queries from game code: a
// patrol that asks for the nearest mesh point every frame, or a chase that renews its
// destination every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "NavHall.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSystem.h"

namespace {

using namespace engine;

// Sends its agent to the next corner of the hall on arrival, the way a patrol does, and asks for
// the nearest mesh point each frame, the way the enemy's states do.
struct Patrol : Component {
    NavAgent* agent = nullptr;
    int next = 0;
    int legs = 0;
    int found = 0;
    void Update() override {
        static const Vec3 corners[4] = {Vec3(-14.4f, 0, -14.4f), Vec3(17.6f, 0, -14.4f),
                                        Vec3(17.6f, 0, 17.6f), Vec3(-14.4f, 0, 17.6f)};
        if (!agent->pathPending() && agent->remainingDistance() <= 1.5f) {
            NavMeshHit hit;
            if (NavMeshSystem::Current()->SamplePosition(corners[next], hit, 3))
                legs += agent->SetDestination(hit.position);
            next = (next + 1) % 4;
        }
        NavMeshHit probe;
        found += NavMeshSystem::Current()->SamplePosition(transform().position() + Vec3(1, 0, 1), probe, 2);
        benchmark::DoNotOptimize(found);
    }
};

// Renews its agent's destination every frame, the way a chase follows a moving player.
struct Chase : Component {
    NavAgent* agent = nullptr;
    float angle = 0;
    int accepted = 0;
    void Update() override {
        angle += 0.01f;
        accepted +=
            agent->SetDestination(Vec3(1.6f + 16 * std::cos(angle), 0, 1.6f + 16 * std::sin(angle)) * 0.999f);
        benchmark::DoNotOptimize(accepted);
    }
};

void BM_NavCrowd(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    NavMeshSystem nav;
    engine.AddModule(&nav);
    bench::BuildNavHall(engine.activeScene());
    nav.Bake(engine.activeScene());
    const int agents = static_cast<int>(state.range(0));
    for (int i = 0; i < agents; ++i) {
        SceneObject& o = engine.activeScene().CreateObject("Walker" + std::to_string(i));
        o.transform().SetPosition(Vec3(-14.4f, 0, -18 + static_cast<float>(i) * 1.0f));
        NavAgent& a = o.AddComponent<NavAgent>();
        a.SetSpeed(4);
        if (state.range(1))
            o.AddComponent<Chase>().agent = &a;
        else
            o.AddComponent<Patrol>().agent = &a;
    }
    std::vector<NavAgent*> all;
    engine.activeScene().FindComponents(all);
    for (NavAgent* a : all)
        if (!a->isOnNavMesh()) state.SkipWithError("an agent is off the mesh");
    // Grow every buffer: walk a few legs first.
    for (int i = 0; i < 2000; ++i) engine.Frame(1.0 / 60.0);
    int legs = 0;
    for (NavAgent* a : all)
        if (Patrol* p = a->GetComponent<Patrol>()) legs += p->legs;
    if (!state.range(1)) state.counters["legs"] = legs;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    engine.RemoveModule(&nav);
}
BENCHMARK(BM_NavCrowd)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->ArgNames({"agents", "chase"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

ZV_COMPONENT(Patrol, Component)
ZV_COMPONENT(Chase, Component)

BENCHMARK_MAIN();
