// What `zevivor run --render` does each frame at 1280×720: the whole frame (input, updates,
// physics, GUI, audio) with offscreen drawing, on the playground (from the spawn and from the
// second room) and in the house, the game scene (the bedroom at the spawn, the hall before the
// main door, the landing), there with the flashlight on and the enemy held in the basement.
// Reports the median frame as well as the mean.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "ProcessCpu.h"
#include "ai/EnemyAI.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace {

void Frames(benchmark::State& state, const char* scene, engine::Vec3 at, float yaw) {
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::Engine e;
    engine::ModuleSet modules;
    engine::ModuleConfig config;
    config.render = true;
    modules.Install(e, config);
    e.SetActiveScene(
        engine::SceneLoader(&project).Load(std::string(ZV_SOURCE_DIR) + "/content/scenes/" + scene, scene));
    engine::SceneObject* body = e.Find("PlayerRig/Body");
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60);
    e.Find("Canvas/Tutorial")->SetActive(false);  // the window the scene opens at start
    if (engine::SceneObject* woman = e.Find("Woman")) {
        // Kept out of the way in the boiler room, so every frame draws the same rooms.
        if (auto* ai = woman->GetComponent<EnemyAI>()) ai->SetEnabled(false);
        if (auto* agent = woman->GetComponent<engine::NavAgent>()) agent->SetEnabled(false);
        woman->transform().SetPosition(engine::Vec3(22, -1.9, 2));
        if (engine::SceneObject* torch = e.Find("PlayerRig/Body/Camera/RightHand/FlashlightR"))
            torch->SetActive(true);
    }
    body->transform().SetPosition(at);
    body->transform().SetEulerAngles(engine::Vec3(0, yaw, 0));
    // The player looks about a little: the flashlight moves, so every frame draws its shadow
    // map as a moving player's does. A whole sway first builds every shader it needs.
    int frame = 0;
    auto look = [&] {
        body->transform().SetEulerAngles(engine::Vec3(0, yaw + 2.0f * std::sin(0.1f * float(frame++)), 0));
    };
    for (int i = 0; i < 70; ++i) look(), e.Frame(1.0 / 60);
    glFinish();

    std::vector<double> frames;
    frames.reserve(100000);
    size_t before = bench::AllocationCount();
    const bench::FrameCpu cpu;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        look();
        e.Frame(1.0 / 60);
        glFinish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const size_t allocations = bench::AllocationCount() - before;  // before the counters' own
    cpu.Report(state);
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    const engine::RenderStats& s = engine::Renderer::Current()->stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["fps"] = 1000.0 / frames[frames.size() / 2];
    state.counters["lights"] = s.lights;
}

void BM_PlaygroundSpawn(benchmark::State& state) {
    Frames(state, "Playground.yaml", engine::Vec3(0, 1.08, -3), 0);
}
void BM_PlaygroundSecondRoom(benchmark::State& state) {
    Frames(state, "Playground.yaml", engine::Vec3(1, 1.08, 15), -30);
}
void BM_HouseBedroom(benchmark::State& state) {
    Frames(state, "ZevivorIdada.yaml", engine::Vec3(5.5, 3.98, 2.0), 20);
}
void BM_HouseHall(benchmark::State& state) {
    Frames(state, "ZevivorIdada.yaml", engine::Vec3(12, 1.08, 5.5), 180);
}
void BM_HouseLanding(benchmark::State& state) {
    Frames(state, "ZevivorIdada.yaml", engine::Vec3(13, 3.98, 1.0), 0);
}
BENCHMARK(BM_PlaygroundSpawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlaygroundSecondRoom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_HouseBedroom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_HouseHall)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_HouseLanding)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
