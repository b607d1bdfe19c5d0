/*
 * Stops the agent, waits and goes back to Patrol. Run first looks for the idle pose and then
 * counts time; Initialize clears inState, so a later visit looks for the pose again.
 */
#include "ai/states/WaitingState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Time.h"

void WaitingState::Initialize() {
    _waitTimer = 0.0f;
    ai->body().SetBool("chasing", false);
    ai->body().SetBool("idle", true);
    ai->agent().SetSpeed(0.0f);
    inState = false;
}

void WaitingState::Run() {
    // The wait counts from the idle pose, not from the arrival.
    if (!inState) {
        if (ai->body().currentStateName() != "Idle") return;
        inState = true;
        _waitTimer = 0.0f;
    }
    _waitTimer += engine::Time::deltaTime();
    if (_waitTimer >= _totalWaitTime) ai->ChangeState(EnemyState::Patrol);
}

void WaitingState::CleanUp() {}
