#pragma once
// The candidate spots of a random placer: every active object of the placer's subtree, in the
// engine's depth-first order (the placer's own object first), taken once when the level starts.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

struct PlacementSpot {
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};

    // Appends the spots below `root` (itself included) to `out`. With `skipHolder`, objects
    // carrying a component of that type are left out (the holders themselves), their subtrees
    // are not.
    template <typename Holder = void>
    static void Collect(const engine::SceneObject& root, std::vector<PlacementSpot>& out);
};

template <typename Holder>
void PlacementSpot::Collect(const engine::SceneObject& root, std::vector<PlacementSpot>& out) {
    if (!root.activeInHierarchy()) return;
    bool skip = false;
    if constexpr (!std::is_void_v<Holder>) skip = root.GetComponent<Holder>() != nullptr;
    if (!skip) out.push_back(PlacementSpot{root.transform().position(), root.transform().rotation()});
    for (engine::Transform* child : root.transform().children()) Collect<Holder>(child->gameObject(), out);
}
