// Forty doors the enemy may open, on a street of door frames, with the enemy walking up and down
// among them: each frame every door swings toward its angle and measures the enemy, and the ones
// it forced wait in their auto-close sequences. BM_DoorsFrame times the doors' own work (their
// frame updates and the end-of-frame sequences); the enemy's and the engine's frame are not in it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "interaction/Door.h"
#include "interaction/IDoorOpener.h"

namespace {

using engine::Vec3;

// Stands in for the enemy: a body the doors measure, and a count of the calls it took.
class Walker final : public engine::Component, public IDoorOpener {
public:
    void OpenDoor(IOpenableDoor&) override { ++calls; }
    Vec3 BodyPosition() const override { return transform().position(); }
    Vec3 ObjectPosition() const override { return transform().position(); }
    long calls = 0;
};

void BM_DoorsFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ModuleSet modules;
    modules.Install(engine, engine::ModuleConfig{});
    engine::Scene& scene = engine.activeScene();
    engine::SceneObject& w = scene.CreateObject("Woman");
    w.SetTag("Woman");
    Walker& walker = w.AddComponent<Walker>();
    std::vector<Door*> doors;
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject& o = scene.CreateObject("Door" + std::to_string(i));
        o.transform().SetPosition(Vec3(static_cast<float>(i % 20) * 3.0f, 0, i < 20 ? 0.0f : 8.0f));
        Door& d = o.AddComponent<Door>();
        d.enemyCanOpen = true;
        d.isLocked = i % 2 == 0;
        doors.push_back(&d);
    }
    scene.Activate();
    engine.Frame(1.0 / 60);
    // Half of them forced open, their auto-close waiting for the walker to leave.
    for (size_t i = 0; i < doors.size(); i += 2) doors[i]->UnlockAndOpen(true);
    float x = 0;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        x = x > 57 ? 0 : x + 0.05f;
        walker.transform().SetPosition(Vec3(x, 1.1f, 4));
        for (Door* d : doors) d->Update();
        engine.sequences().ResumeEndOfFrame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["enemy calls"] = static_cast<double>(walker.calls);
}
BENCHMARK(BM_DoorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
