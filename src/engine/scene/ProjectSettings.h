#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Value.h"

namespace engine {

// content/project.yaml: the build list (scene names in build-index order, files under
// content/scenes), layer names, and other project settings read by subsystems.
struct ProjectSettings {
    std::string contentRoot;            // folder holding project.yaml
    std::vector<BuildEntry> buildList;  // files as full paths
    std::array<std::string, 32> layers{};
    Value settings;  // the `settings:` map, for subsystems

    static ProjectSettings Load(const std::string& file);  // throws DataError
    static std::string DefaultFile();                      // content/project.yaml of this checkout
    int LayerIndex(const std::string& name) const;         // -1 when unknown
    const BuildEntry* FindScene(const std::string& name) const;
};

}  // namespace engine
