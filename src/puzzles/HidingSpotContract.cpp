// `zevivor check`: a hiding spot ("Hideable") carries its HideableItem, and the place where the
// enemy stands to kill a player hidden there lies on the navigation mesh or near it (the enemy
// walks to within 6 m of it; one it cannot come near never ends its examination).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneContracts.h"
#include "interaction/InteractElement.h"
#include "puzzles/HideableItem.h"

namespace {

constexpr float KILL_SPOT_NEAR_MESH = 1.5f;

void CheckTags(const engine::Scene& scene, std::vector<std::string>& breaches) {
    std::vector<engine::Collider*> colliders;
    scene.FindComponents(colliders, true);
    std::vector<const engine::SceneObject*> reported;
    for (const engine::Collider* c : colliders) {
        const engine::SceneObject& o = c->gameObject();
        if (!o.CompareTag(InteractElement::HIDEABLE_TAG) || o.GetComponent<HideableItem>()) continue;
        if (std::find(reported.begin(), reported.end(), &o) != reported.end()) continue;
        reported.push_back(&o);
        breaches.push_back(o.path() +
                           " has a collider tagged \"Hideable\" but no HideableItem on the same object");
    }
}

// The scene's own mesh, baked the way a load bakes it (the running one when there is one).
engine::NavMeshSystem* MeshOf(const engine::Scene& scene, std::unique_ptr<engine::NavMeshSystem>& owned) {
    if (engine::NavMeshSystem* running = engine::NavMeshSystem::Current(); running && running->hasMesh())
        return running;
    if (engine::NavMeshSystem::Current()) return nullptr;
    owned = std::make_unique<engine::NavMeshSystem>(engine::NavBakeSettings::OfProject());
    if (!owned->Bake(scene, true)) return nullptr;
    return owned.get();
}

const engine::ContractRegistrar hidingSpotContract("HidingSpot", [](const engine::Scene& scene,
                                                                    std::vector<std::string>& breaches) {
    CheckTags(scene, breaches);
    std::vector<HideableItem*> spots;
    scene.FindComponents(spots, true);
    if (spots.empty()) return;
    std::unique_ptr<engine::NavMeshSystem> owned;
    engine::NavMeshSystem* nav = MeshOf(scene, owned);
    if (!nav) {
        breaches.push_back("the scene has hiding spots but no navigation mesh for the enemy to reach them");
        return;
    }
    for (const HideableItem* spot : spots) {
        const engine::Transform* kill = spot->killHiddenSpot.Get();
        if (!kill) continue;  // a required field: the loader has said so
        engine::NavMeshHit hit;
        if (!nav->SamplePosition(kill->position(), hit, KILL_SPOT_NEAR_MESH))
            breaches.push_back(spot->path() + ": its kill spot " + kill->gameObject().path() +
                               " is more than 1.5 m from the navigation mesh; the enemy cannot reach it");
    }
});

}  // namespace
