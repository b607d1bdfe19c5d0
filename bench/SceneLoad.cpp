// Loading a generated scene of 1,000 objects with prefabs and references.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace {

struct Crate : engine::Component {
    // The reflected names are the keys the generated YAML uses, so renaming one here means
    // changing MakeScene too.
    static void Reflect(engine::TypeBuilder<Crate>& t) {
        t.Field("mass", &Crate::mass);
        t.Field("neighbour", &Crate::neighbour);
        t.Field("size", &Crate::size);
    }
    float mass = 1;
    engine::Vec3 size{1};
    engine::Ref<engine::SceneObject> neighbour;
};
ZV_COMPONENT(Crate, engine::Component)

std::string MakeScene() {
    auto path = std::filesystem::temp_directory_path() / "zevivor-bench-scene.yaml";
    std::ofstream out(path);
    out << "prefabs:\n  Box:\n    tag: Breakable\n    components:\n      - Crate: {mass: 10, size: [1, 1, "
           "1]}\n"
           "    children:\n      - name: Lid\n        components: [{Crate: {mass: 1}}]\n";
    out << "objects:\n";
    // Each entry brings its prefab's Lid child, so 500 entries give 1,000 objects.
    for (int i = 0; i < 500; ++i) {
        out << "  - name: Box" << i << "\n    prefab: Box\n    position: [" << i << ", 0, 0]\n";
        // The references form a ring: Box0 names Box1/Lid and, by the modulo, Box499 names
        // Box0/Lid. All but the last point to an object further down the file, so the loader meets
        // them before their targets.
        out << "    components:\n      - Crate: {neighbour: {ref: Box" << (i + 1) % 500 << "/Lid}}\n";
    }
    // The stream closes as the function returns, so the file is whole before the caller loads it.
    return path.string();
}

// The file and the engine are made before the timed loop. Each pass times one load and the release
// of that scene at the end of the loop body.
void BM_SceneLoad(benchmark::State& state) {
    std::string file = MakeScene();
    engine::Engine engine;
    for (auto _ : state) {
        engine::SceneLoader loader;
        auto scene = loader.Load(file, "Bench");
        benchmark::DoNotOptimize(scene.get());
        state.counters["objects"] = static_cast<double>(scene->objectCount());
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// The shipped playground and the largest fixture, with the project's layers, every field
// contract and limit checked: what a designer waits for.
void LoadFile(benchmark::State& state, const char* file) {
    // Read once, outside the timing; it must outlive the loaders that take its address.
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::Engine engine;
    const std::string path = std::string(ZV_SOURCE_DIR) + "/" + file;
    for (auto _ : state) {
        engine::SceneLoader loader(&project);
        auto scene = loader.Load(path, "Bench");
        benchmark::DoNotOptimize(scene.get());
        state.counters["objects"] = static_cast<double>(scene->objectCount());
    }
}
void BM_LoadPlayground(benchmark::State& state) {
    LoadFile(state, "content/scenes/Playground.yaml");
}
void BM_LoadInteractionRoom(benchmark::State& state) {
    LoadFile(state, "tests/fixtures/interaction_room.yaml");
}
// Runs the benchmark five times and prints only the aggregates, such as mean and median.
BENCHMARK(BM_LoadPlayground)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadInteractionRoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
