#pragma once
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

// Project-wide physics: read from the `physics:` map of the project's settings; every key is
// optional.
struct PhysicsSettings {
    // Pairs of layers whose colliders pass through each other: no contact and no trigger between
    // them. `ignoreCollisions: [[Thoughts, Enemy]]` keeps the enemy out of the player's thoughts.
    std::vector<std::pair<int, int>> ignoredPairs;

    // Throws DataError (file:line:column) on an unknown key, a pair that is not two layers, or an
    // unknown layer.
    static PhysicsSettings FromValue(const Value& physics, const LayerLookup& layers = {});
    // The `physics:` map of a project's `settings:`, or the defaults when it has none.
    static PhysicsSettings FromProjectSettings(const Value& settings, const LayerLookup& layers = {});
    // The project's own file (content/project.yaml), layer names and all: what the physics
    // service starts with.
    static PhysicsSettings OfProject();
};

}  // namespace engine
