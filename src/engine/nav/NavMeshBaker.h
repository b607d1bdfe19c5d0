#pragma once
#include <memory>
#include <string>

class dtNavMesh;

namespace engine {

class NavGeometry;
struct NavBakeSettings;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Recast over the static geometry, into one Detour tile. Every walkable polygon gets flag 1,
// so the default query filter accepts it.
class NavMeshBaker {
public:
    static constexpr const char* NOTHING_WALKABLE =
        "nothing walkable: no upward surface with room for the walker";
    // Null when nothing walkable was found (`error` is NOTHING_WALKABLE), the level is too large
    // to bake at the cell size, or a stage failed; `error` then says which.
    static NavMeshPtr Bake(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error,
                           int* polygons = nullptr);
};

}  // namespace engine
