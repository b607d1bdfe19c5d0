/*
 * Stops the enemy for the length of the stun, then sends it to a position saved at the start.
 * blockedState is lifted just before Run calls Investigate, and CleanUp sets it again for the next
 * stun.
 */
#include "ai/states/StunnedState.h"

#include "ai/EnemyAI.h"
#include "controls/PlayerRig.h"
#include "engine/core/Time.h"

void StunnedState::Setup(EnemyAI& owner) {
    State::Setup(owner);
    blockedState = true;
    onlyAfter.push_back(EnemyState::Chase);
    if (!_player.Get()) _player = PlayerRig::Body();
}

void StunnedState::Initialize() {
    _stunTimer = 0.0f;
    ai->body().SetTrigger("stunned");
    ai->body().SetBool("chasing", false);
    ai->body().SetBool("idle", false);
    // Must be read before the speed is zeroed, since CleanUp restores it.
    previousSpeed = ai->agent().speed();
    ai->agent().SetSpeed(0.0f);
    const engine::SceneObject* player = _player.Get();
    // Fixed now, so the player's movement during the stun doesn't change it.
    targetPositionOnStun = player ? player->transform().position() : ai->playerPosition();
    ai->SetSightActive(false);
}

void StunnedState::Run() {
    _stunTimer += engine::Time::deltaTime();
    if (_stunTimer < _totalStunnedTime) return;
    // Unblocked for the one request that ends the stun.
    blockedState = false;
    ai->Investigate(targetPositionOnStun);
}

void StunnedState::CleanUp() {
    ai->SetSightActive(true);
    ai->agent().SetSpeed(previousSpeed);
    blockedState = true;
}
