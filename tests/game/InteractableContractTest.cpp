/*
 * Loads a fixture scene and checks that the contract check names each collider tagged as
 * interactable that has no InteractElement beside it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneContracts.h"
#include "engine/scene/SceneLoader.h"

namespace {

// Inactive objects count too: they can be switched on while the game runs.
TEST(InteractableContractTest, EveryInteractableColliderWithoutAnElementIsABreachOnce) {
    engine::Engine engine;
    engine::SceneLoader loader;
    auto scene = loader.Load(ZV_SOURCE_DIR "/tests/fixtures/interact_contract_breaches.yaml", "contract");
    std::vector<std::string> want{
        "Interactable: House/Door has a collider tagged \"Interactable\" but no InteractElement on the same "
        "object",
        "Interactable: House/Attic/Chest has a collider tagged \"Interactable\" but no InteractElement on "
        "the same object",
    };
    // Whole lists are compared, so a repeated line, a different order or changed wording fails
    // too.
    EXPECT_EQ(engine::CheckContracts(*scene), want);
}

}  // namespace
