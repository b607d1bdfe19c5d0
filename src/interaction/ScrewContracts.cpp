// `zevivor check`: a screw holds a lid only below a ScrewedItem, and the lid falls only with a
// rigid body of its own.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneContracts.h"
#include "interaction/Screw.h"
#include "interaction/ScrewedItem.h"

namespace {

const engine::ContractRegistrar screwContract("Screws", [](const engine::Scene& scene,
                                                           std::vector<std::string>& breaches) {
    std::vector<Screw*> screws;
    scene.FindComponents(screws, true);
    for (const Screw* s : screws)
        if (!s->gameObject().GetComponentInParent<ScrewedItem>())
            breaches.push_back(s->path() + ": a Screw needs a ScrewedItem on its object or above it");
    std::vector<ScrewedItem*> items;
    scene.FindComponents(items, true);
    for (const ScrewedItem* item : items) {
        const engine::SceneObject* lid = item->lid.Get();
        if (lid && !lid->GetComponent<engine::RigidBody>())
            breaches.push_back(item->path() + ": the lid " + lid->path() +
                               " needs a RigidBody to fall away with");
    }
});

}  // namespace
