// `zevivor check`: every collectible group has a spot below its holder to put its item on, and
// nothing the player picks up sits inside a random placer's subtree, where it would count as a
// spot (and be moved about with it).
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/SceneContracts.h"
#include "interaction/CollectibleRandomPosition.h"
#include "interaction/InteractElement.h"
#include "interaction/ItemRandomPosition.h"

namespace {

// The spots the placer will find when the level starts, counted as the scene is authored.
int SpotsBelow(const engine::SceneObject& o, bool skipHolders) {
    if (!o.activeAsAuthored()) return 0;
    int n = skipHolders && o.GetComponent<CollectibleRandomPosition>() ? 0 : 1;
    for (const engine::Transform* child : o.transform().children())
        n += SpotsBelow(child->gameObject(), skipHolders);
    return n;
}

void ItemsInside(const engine::Component& placer, std::vector<std::string>& breaches) {
    std::vector<InteractElement*> inside;
    placer.gameObject().GetComponentsInChildren(inside, true);
    for (const InteractElement* e : inside)
        breaches.push_back(placer.path() + ": " + e->path() + " (" + e->type().name +
                           ") lies inside this placer and would count as one of its spots; move it out");
}

const engine::ContractRegistrar placementContract("Placement", [](const engine::Scene& scene,
                                                                  std::vector<std::string>& breaches) {
    std::vector<CollectibleRandomPosition*> groups;
    scene.FindComponents(groups, true);
    for (const CollectibleRandomPosition* g : groups) {
        if (!g->gameObject().activeAsAuthored()) continue;
        if (SpotsBelow(g->gameObject(), true) == 0)
            breaches.push_back(
                g->path() +
                ": a CollectibleRandomPosition needs at least one active spot below it (its own "
                "object is not one)");
        ItemsInside(*g, breaches);
    }
    std::vector<ItemRandomPosition*> placers;
    scene.FindComponents(placers, true);
    for (const ItemRandomPosition* p : placers)
        if (p->gameObject().activeAsAuthored()) ItemsInside(*p, breaches);
});

}  // namespace
