// What `zevivor run --render` does each frame on the playground at 1280×720: the whole frame
// (input, updates, physics, GUI, audio) with offscreen drawing, from the spawn and from the
// second room. Reports the median frame as well as the mean.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace {

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void Playground(benchmark::State& state, engine::Vec3 at, float yaw) {
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::Engine e;
    engine::ModuleSet modules;
    engine::ModuleConfig config;
    config.render = true;
    modules.Install(e, config);
    e.SetActiveScene(engine::SceneLoader(&project).Load(
        std::string(ZV_SOURCE_DIR) + "/content/scenes/Playground.yaml", "Playground"));
    engine::SceneObject* body = e.Find("PlayerRig/Body");
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60);
    e.Find("Canvas/Tutorial")->SetActive(false);  // the window the scene opens at start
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
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        look();
        e.Frame(1.0 / 60);
        glFinish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const size_t allocations = bench::AllocationCount() - before;  // before the counters' own
    // All threads' time: the rasteriser's threads do most of the work, and this figure moves
    // less than the wall clock when the machine is shared.
    state.counters["cpu_ms/frame"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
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
    Playground(state, engine::Vec3(0, 1.08, -3), 0);
}
void BM_PlaygroundSecondRoom(benchmark::State& state) {
    Playground(state, engine::Vec3(1, 1.08, 15), -30);
}
BENCHMARK(BM_PlaygroundSpawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlaygroundSecondRoom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
