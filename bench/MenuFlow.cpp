// The menu's way into the game, headless: from the main menu a difficulty is picked
// (GoToLoadingScreen, as the button does), the loading scene passes on, and the game scene is
// built (its navigation baked) and runs its first frame. And a cold start of the program to the
// menu's first frame, as a new process (`zevivor run --scene MainMenu --frames 1`, also drawn);
// and a first launch, drawn with the driver's shader cache empty, to the menu's or the house's
// first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "ui/menus/ButtonsBehaviour.h"

namespace {

void BM_DifficultyToGameFrame(benchmark::State& state) {
    static engine::ProjectSettings project =
        engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::Engine engine;
    engine.SetBuildList(project.buildList);
    engine.SetSceneBuilder(engine::SceneLoader::Builder(&project));
    engine::ModuleSet modules;
    modules.Install(engine, engine::ModuleConfig{});
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneNow("MainMenu");
        for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
        engine::SceneObject* menu = engine.Find("Menu");
        ButtonsBehaviour* buttons = menu ? menu->GetComponent<ButtonsBehaviour>() : nullptr;
        if (!buttons) {
            state.SkipWithError("the main menu has no Menu with its ButtonsBehaviour");
            return;
        }
        state.ResumeTiming();
        buttons->GoToLoadingScreen(true);
        int frames = 0;
        while (engine.activeScene().name() != "ZevivorIdada" && frames < 10) {
            engine.Frame(1.0 / 60);
            ++frames;
        }
        engine.Frame(1.0 / 60);  // the game scene's first frame
    }
}
BENCHMARK(BM_DifficultyToGameFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ColdStartToMenuFrame(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    const std::string command = std::string(ZV_BINARY) + " run --scene MainMenu --frames 1" +
                                (render ? " --render" : "") + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("zevivor run failed");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToMenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("render")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// Every iteration starts with an empty cache of its own: Mesa keeps the shaders it compiled there,
// and a player's first launch has none.
void BM_FirstLaunchToFrame(benchmark::State& state) {
    // The scene's file, loaded once as a launch loads it.
    const std::string scene =
        std::string(ZV_SCENES) + (state.range(0) ? "/ZevivorIdada.yaml" : "/MainMenu.yaml");
    for (auto _ : state) {
        std::string cache = (std::filesystem::temp_directory_path() / "zv-shaders-XXXXXX").string();
        if (!mkdtemp(cache.data())) {
            state.SkipWithError("no temporary folder for the shader cache");
            return;
        }
        const std::string command = "MESA_SHADER_CACHE_DIR=" + cache + " " + ZV_BINARY +
                                    " run --render --scene " + scene + " --frames 1 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::filesystem::remove_all(cache);
        if (status != 0) {
            state.SkipWithError("zevivor run failed");
            return;
        }
    }
}
BENCHMARK(BM_FirstLaunchToFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("house")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
