#include "ai/states/ExamineState.h"

#include "ai/EnemyAI.h"
#include "controls/PlayerRig.h"
#include "game/Player.h"
#include "puzzles/HideableItem.h"

namespace {
constexpr float ARRIVED = 6.0f;
}

void ExamineState::Initialize() {
    ai->body().SetBool("chasing", false);
    ai->body().SetBool("idle", false);
    const Player* player = PlayerRig::Find<Player>();
    engine::Transform* spot = player ? player->GetHiddenSpot() : nullptr;
    playerHiddenSpot = spot;
    hideableItem = spot ? spot->gameObject().GetComponentInParent<HideableItem>() : nullptr;
    if (spot) ai->agent().SetDestination(spot->position());
}

void ExamineState::Run() {
    engine::Transform* spot = playerHiddenSpot.Get();
    if (!spot) {
        // The place is gone (or there never was one): nothing to examine.
        ai->ChangeState(EnemyState::LookAround);
        return;
    }
    if (glm::distance(ai->position(), spot->position()) >= ARRIVED) return;
    // A kill spot with no hiding spot above it is not a bed.
    const HideableItem* item = hideableItem.Get();
    ai->ChangeState(item && item->isBed ? EnemyState::BedKill : EnemyState::Killing);
}

void ExamineState::CleanUp() {}
