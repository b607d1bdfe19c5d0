#pragma once
// Rules a scene must keep for the game to work (e.g. every collider tagged "Interactable"
// carries an interactable element). The game registers them; `zevivor check` runs them all on
// each built (not yet started) scene and reports every breach.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

using ContractCheck = std::function<void(const Scene& scene, std::vector<std::string>& breaches)>;

struct ContractRegistrar {
    ContractRegistrar(const char* name, ContractCheck check);
};

// Each breach as "CONTRACT: message".
std::vector<std::string> CheckContracts(const Scene& scene);

}  // namespace engine
