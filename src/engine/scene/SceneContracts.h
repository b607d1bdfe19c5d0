#pragma once
// Rules a scene must keep for the game to work (e.g. every collider tagged "Interactable"
// carries an interactable element). The game registers them; `zevivor check` runs them all on
// each built (not yet started) scene and reports every breach.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

using ContractCheck = std::function<void(const Scene& scene, std::vector<std::string>& breaches)>;

struct ContractRegistrar {
    ContractRegistrar(const char* name, ContractCheck check);
};

// Each breach as "CONTRACT: message".
std::vector<std::string> CheckContracts(const Scene& scene);

// The components of a type the scene will run with: enabled, their objects active as authored
// (a scene being checked has not started, so nothing is active in its hierarchy yet).
template <typename T>
std::vector<T*> LiveComponents(const Scene& scene) {
    std::vector<T*> all, live;
    scene.FindComponents(all, true);
    for (T* c : all)
        if (c->enabled() && c->gameObject().activeAsAuthored()) live.push_back(c);
    return live;
}

}  // namespace engine
