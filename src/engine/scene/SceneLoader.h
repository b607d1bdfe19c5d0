#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Value.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

// Reads scene files: objects with their transforms, tags, layers, components and fields,
// prefabs from the file and its includes (nested, with per-use overrides), references by path
// and action lists. Everything is validated before the first object is made, so a broken file
// throws one DataError naming file:line:column and leaves nothing behind.
class SceneLoader {
public:
    explicit SceneLoader(const ProjectSettings* project = nullptr) : _project(project) {}

    std::unique_ptr<Scene> Load(const std::string& file, const std::string& sceneName, int buildIndex = -1);
    // Validation only, for `zevivor check`.
    void Check(const std::string& file);

    // Makes a builder for Engine::SetSceneBuilder.
    static SceneBuilder Builder(const ProjectSettings* project);

private:
    struct Prepared;
    std::unique_ptr<Prepared> Prepare(const std::string& file);
    const ProjectSettings* _project;
};

}  // namespace engine
