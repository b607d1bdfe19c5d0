#pragma once
#include "engine/core/Value.h"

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

    // Throws DataError (file:line:column) on an unknown key, a non-number or a value out of range.
    static NavBakeSettings FromValue(const Value& nav);
    // The `nav:` map of a project's `settings:`, or the defaults when it has none.
    static NavBakeSettings FromProjectSettings(const Value& settings);
};

}  // namespace engine
