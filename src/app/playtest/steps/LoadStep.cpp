// load: NAME | FILE | current — replaces the scene the way a game's scene load does: a build-list
// name loads at the end of the next frame; a file (or `current`, the active scene's own file)
// is built and swapped in between frames.
#include <filesystem>

#include "app/playtest/PlaytestStep.h"
#include "app/playtest/Runner.h"
#include "engine/scene/SceneLoader.h"

namespace playtest {
namespace {

const StepRegistrar loadStep("load", [](StepContext& ctx) {
    if (!ctx.arg.isString()) throw engine::DataError(ctx.arg, "load takes a scene name, a file or current");
    engine::Engine& engine = ctx.engine();
    std::string what = ctx.arg.asString();
    if (engine.BuildIndexOf(what) >= 0) {
        engine.LoadScene(what);
        ctx.RunFrames(1);
        return;
    }
    std::string file = what == "current" ? engine.activeScene().file() : what;
    if (file.empty() || !std::filesystem::exists(file))
        throw engine::DataError(ctx.arg, "no scene \"" + what + "\" to load");
    engine::SceneLoader loader(&ctx.runner.project());
    engine.SetActiveScene(loader.Load(file, std::filesystem::path(file).stem().string()));
});

}  // namespace
}  // namespace playtest
