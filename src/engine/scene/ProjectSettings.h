#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Value.h"

namespace engine {

// content/project.yaml: the build list (scene names in build-index order, files under
// content/scenes), layer names, and other project settings read by subsystems.
// A layer's number from its name; -1 when there is no such layer.
using LayerLookup = std::function<int(const std::string&)>;

// A layer written in a setting as its number (0..31) or a name that `layers` knows; `what` names
// the setting in the error. Throws DataError (file:line:column) for anything else.
int LayerFromValue(const Value& v, const LayerLookup& layers, const std::string& what);

struct ProjectSettings {
    std::string contentRoot;            // folder holding project.yaml
    std::vector<BuildEntry> buildList;  // files as full paths
    std::array<std::string, 32> layers{};
    Value settings;  // the `settings:` map, for subsystems

    static ProjectSettings Load(const std::string& file);  // throws DataError
    static std::string DefaultFile();                      // content/project.yaml of this checkout
    int LayerIndex(const std::string& name) const;         // -1 when unknown
    LayerLookup Layers() const;  // LayerIndex for the settings readers, valid while these settings live
    const BuildEntry* FindScene(const std::string& name) const;
};

}  // namespace engine
