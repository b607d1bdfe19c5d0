#include "puzzles/MainDoor.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/Player.h"
#include "puzzles/MoveBar.h"

void MainDoor::Reflect(engine::TypeBuilder<MainDoor>& t) {
    t.Field("winScreenUI", &MainDoor::winScreenUI).Required();
    t.State("openMainDoor", &MainDoor::openMainDoor);
    t.Op("checkBars", &MainDoor::checkBars);
    t.Requires<engine::BoxCollider>();
}

// Only the bars active now count: one switched on later is not waited for.
void MainDoor::Start() {
    std::vector<MoveBar*> found;
    gameObject().GetComponentsInChildren(found);
    _lockBars.assign(found.begin(), found.end());
}

void MainDoor::checkBars() {
    openMainDoor = true;
    for (const engine::Ref<MoveBar>& b : _lockBars)
        if (const MoveBar* bar = b.Get(); bar && !bar->isOpen) openMainDoor = false;
    if (!openMainDoor) return;
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    gameObject().SetTag(INTERACTABLE_TAG);
}

void MainDoor::HandleInteraction(Player& player) {
    player.ToggleControllers(false);
    if (engine::SceneObject* win = winScreenUI.Get()) win->SetActive(true);
    // Tapped again after the win the enemy is long gone: nothing more to do.
    if (engine::SceneObject* enemy = engine::Engine::Current().FindWithTag(Player::ENEMY_TAG))
        enemy->SetActive(false);
}

ZV_COMPONENT(MainDoor, InteractElement)
