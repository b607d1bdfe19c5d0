/*
 * Shows the remaining lives, then resumes the run from CloseContinueUI. Open schedules that method
 * by the name registered in Reflect, so the two strings must change together.
 */
#include "game/flow/LifesLeftWindow.h"

#include <string>

#include "ai/EnemyAI.h"
#include "engine/core/Engine.h"
#include "engine/gui/Text.h"

void LifesLeftWindow::Reflect(engine::TypeBuilder<LifesLeftWindow>& t) {
    t.Field("deathMenu", &LifesLeftWindow::deathMenu).Required();
    t.Field("player", &LifesLeftWindow::player).Required();
    t.Op("CloseContinueUI", &LifesLeftWindow::CloseContinueUI);
}

void LifesLeftWindow::Open() {
    Window::Open();
    // With 3 lives the text says 3; any count below 2 gets the fixed text for one life.
    const std::string text =
        Player::Lives >= 2 ? "剩余 " + std::to_string(Player::Lives) + " 条命" : "剩余 1 条命";
    if (auto* label = gameObject().GetComponentInChildren<engine::gui::Text>()) label->SetText(text);
    CallLater("CloseContinueUI", 3.0);
}

void LifesLeftWindow::CloseContinueUI() {
    // The order matters: this call enables the rig again, and RestorePlayer below needs it active
    // to find the controller.
    if (DeathMenu* menu = deathMenu.Get()) menu->ToggleElementStates(false);
    if (Player* p = player.Get()) p->ResetToInitialPosition();
    if (DeathMenu* menu = deathMenu.Get()) menu->RestorePlayer();
    if (engine::SceneObject* woman = engine::Engine::Current().FindWithTag(EnemyAI::ENEMY_TAG))
        if (auto* enemy = woman->GetComponent<EnemyAI>()) enemy->ChangeState(EnemyState::Patrol);
    Close();
}

ZV_COMPONENT(LifesLeftWindow, Window)
