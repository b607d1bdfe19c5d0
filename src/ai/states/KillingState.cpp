/*
 * Disables the agent, turns the enemy to the player and adds up frame time in Run until the death
 * window is due. CleanUp turns the agent and the sight back on.
 */
#include "ai/states/KillingState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/WindowManager.h"

namespace {
constexpr const char* DEATH_WINDOW = "you-are-dead";
}

void KillingState::Initialize() {
    engine::Time::SetTimeScale(1.0f);
    ai->agent().SetEnabled(false);
    engine::Vec3 toPlayer = ai->playerPosition() - ai->transform().position();
    // Flattened so that the enemy doesn't tilt towards a player who is higher or lower.
    toPlayer.y = 0.0f;
    // A zero vector gives no direction, so the old rotation stays.
    if (glm::length(toPlayer) > 0.0f) ai->transform().SetRotation(engine::math::LookRotation(toPlayer));
    ai->body().speed = 1.0f;
    ai->SetSightActive(false);
    ai->body().SetTrigger("kill");
    if (IDeathMenu* menu = ai->DeathMenuOf()) menu->Prepare();
    _timerBeforeUI = 0.0f;
    deathMenuShown = false;
}

void KillingState::Run() {
    if (deathMenuShown) return;
    _timerBeforeUI += engine::Time::deltaTime();
    if (_timerBeforeUI < _totalWaitTime) return;
    WindowManager::Open(DEATH_WINDOW);
    deathMenuShown = true;
    engine::Log::GameError("弹出死亡菜单");
}

void KillingState::CleanUp() {
    ai->agent().SetEnabled(true);
    ai->SetSightActive(true);
}
