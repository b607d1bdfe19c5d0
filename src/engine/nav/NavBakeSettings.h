#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

// How the navigation mesh is baked: the size of the walker it is baked for and the grid it is
// rasterised on. Read from the `nav:` map of the project's settings; every key is optional.
struct NavBakeSettings {
    float agentRadius = 0.5f;     // metres kept clear of walls
    float agentHeight = 2.0f;     // headroom a walkable place needs
    float agentClimb = 0.4f;      // highest step walked up
    float agentSlope = 45.0f;     // steepest walkable slope, degrees
    float cellSize = 0.2f;        // horizontal grid step; smaller is finer and slower
    float cellHeight = 0.1f;      // vertical grid step
    float minRegionArea = 2.0f;   // square metres; smaller islands are dropped
    float maxEdgeLength = 12.0f;  // metres along a wall per polygon edge
    // Colliders on these layers are left out of the mesh: things that move out of the way, such
    // as doors the walkers open, must not wall the way off. `ignoreLayers: [Door, 12]`.
    uint32_t ignoreLayerMask = 0;

    using LayerLookup = engine::LayerLookup;
    // Throws DataError (file:line:column) on an unknown key, a non-number, a value out of range
    // or an unknown layer.
    static NavBakeSettings FromValue(const Value& nav, const LayerLookup& layers = {});
    // The `nav:` map of a project's `settings:`, or the defaults when it has none.
    static NavBakeSettings FromProjectSettings(const Value& settings, const LayerLookup& layers = {});
    // The `nav:` settings of the project's own file (content/project.yaml), layer names and all:
    // what the navigation service bakes with.
    static NavBakeSettings OfProject();
};

}  // namespace engine
