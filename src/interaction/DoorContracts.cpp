// `zevivor check`: a door the enemy opens sits on a layer the navigation bake leaves out, so her
// mesh runs through its doorway; a door she may not open sits on one the bake keeps, so the mesh
// stops at it (the mesh is not baked again while the game runs).
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneContracts.h"
#include "interaction/Door.h"

namespace {

const engine::ContractRegistrar doorContract("Doors", [](const engine::Scene& scene,
                                                         std::vector<std::string>& breaches) {
    std::vector<Door*> doors;
    scene.FindComponents(doors, true);
    if (doors.empty()) return;
    // The running service's settings when there is one, else those it would bake with.
    const engine::NavMeshSystem* running = engine::NavMeshSystem::Current();
    const uint32_t ignored =
        (running ? running->settings() : engine::NavBakeSettings::OfProject()).ignoreLayerMask;
    for (const Door* door : doors) {
        const engine::SceneObject& o = door->gameObject();
        if (!o.activeAsAuthored() || !o.GetComponent<engine::Collider>()) continue;
        const bool leftOut = (ignored >> o.layer()) & 1u;
        if (door->enemyCanOpen && !leftOut)
            breaches.push_back(door->path() + ": the enemy opens this door, but its layer " +
                               std::to_string(o.layer()) +
                               " is baked into her navigation mesh, which then stops at it; put it on a "
                               "layer the bake leaves out (EnemyDoors)");
        else if (!door->enemyCanOpen && leftOut)
            breaches.push_back(door->path() + ": the enemy may not open this door, but its layer " +
                               std::to_string(o.layer()) +
                               " is left out of her navigation mesh, so she would walk into it; put it on "
                               "Default");
    }
});

}  // namespace
