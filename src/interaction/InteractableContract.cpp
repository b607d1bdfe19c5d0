// `zevivor check`: the interaction ray triggers the element on the object whose collider it hit,
// so an "Interactable" collider needs an InteractElement beside it.
#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneContracts.h"
#include "interaction/InteractElement.h"

namespace {

const engine::ContractRegistrar interactableContract("Interactable", [](const engine::Scene& scene,
                                                                        std::vector<std::string>& breaches) {
    std::vector<engine::Collider*> colliders;
    scene.FindComponents(colliders, true);
    std::vector<const engine::SceneObject*> reported;
    for (engine::Collider* c : colliders) {
        const engine::SceneObject& o = c->gameObject();
        if (!o.CompareTag(InteractElement::INTERACTABLE_TAG) || o.GetComponent<InteractElement>()) continue;
        if (std::find(reported.begin(), reported.end(), &o) != reported.end()) continue;
        reported.push_back(&o);
        breaches.push_back(
            o.path() + " has a collider tagged \"Interactable\" but no InteractElement on the same object");
    }
});

}  // namespace
