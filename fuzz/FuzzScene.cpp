// A scene file through the loader: prefabs and their expansion, includes, fields, references,
// contracts; then built and run for a frame.
#include "FuzzMain.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneContracts.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and never destroyed: a static would go down after the object registry it uses.
    static engine::Engine& engine = *new engine::Engine();
    const std::string file = fuzz::WriteInput(data, size, "scene.yaml");
    try {
        engine::SceneLoader loader;
        std::unique_ptr<engine::Scene> scene = loader.Load(file, "Fuzz");
        engine::CheckContracts(*scene);
        engine.SetActiveScene(std::move(scene));
        engine.Frame(1.0 / 60.0);
    } catch (const std::exception&) {
    }
    fuzz::ForgetLog();
    return 0;
}
