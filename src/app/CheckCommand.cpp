/*
 * Loads the given scene files one after another, checks their contracts and turns the outcome into
 * an exit code. The result is 0 when no file fails, 1 when a file fails to load or breaches a
 * contract, and 2 when the setup before the loop throws.
 */
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneContracts.h"
#include "engine/scene/SceneLoader.h"

namespace app {

int RunCheck(const std::vector<std::string>& files) {
    int bad = 0;
    try {
        engine::ProjectSettings project =
            engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
        // The services' own settings, which every scene runs with: a bad one stops a run at start.
        engine::NavBakeSettings::FromProjectSettings(project.settings, project.Layers());
        engine::PhysicsSettings::FromProjectSettings(project.settings, project.Layers());
        engine::RenderSettings::FromProjectSettings(project.settings);
        // Components may reach the engine while being built.
        engine::Engine engine;
        for (const std::string& file : files) {
            // Caught inside the loop, so a scene that fails to load doesn't keep the later ones
            // from being checked.
            try {
                engine::SceneLoader loader(&project);
                std::string name = std::filesystem::path(file).stem().string();
                std::unique_ptr<engine::Scene> scene = loader.Load(file, name);
                std::vector<std::string> breaches = engine::CheckContracts(*scene);
                // A scene with three breaches prints three lines but adds 1 to bad.
                for (const std::string& b : breaches) std::printf("%s: %s\n", file.c_str(), b.c_str());
                if (breaches.empty())
                    std::printf("%s: ok\n", file.c_str());
                else
                    ++bad;
            } catch (const std::exception& e) {
                std::printf("%s\n", e.what());
                ++bad;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    // The count isn't the exit code: two bad files still return 1, which keeps 2 for a failed
    // setup.
    return bad == 0 ? 0 : 1;
}

}  // namespace app
