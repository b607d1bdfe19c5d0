/*
 * Swaps the normal sight for the head sight while the enemy searches, and swaps it back in
 * CleanUp. Run has two phases, told apart by inState: waiting for the pose, then timing the
 * search.
 */
#include "ai/states/LookAroundState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void LookAroundState::Initialize() {
    _waitTimer = 0.0f;
    ai->body().SetTrigger("lookaround");
    ai->body().SetBool("chasing", false);
    ai->body().SetBool("idle", false);
    ai->agent().SetSpeed(0.0f);
    inState = false;
    EnableHeadSight(true);
}

void LookAroundState::Run() {
    if (!inState) {
        // Frames before the pose add nothing to the timer, so a slow transition doesn't shorten
        // the search.
        if (ai->body().currentStateName() != "LookAround") return;
        inState = true;
        _waitTimer = 0.0f;
    }
    _waitTimer += engine::Time::deltaTime();
    if (_waitTimer >= _totalWaitTime) ai->ChangeState(EnemyState::Patrol);
}

void LookAroundState::CleanUp() {
    EnableHeadSight(false);
}

void LookAroundState::EnableHeadSight(bool head) {
    ai->SetSightActive(!head);
    ai->SetHeadSightActive(head);
    engine::Log::GameError("是否开启headScript对象 = {}", head ? "True" : "False");
}
