/*
 * Each frame a sight ray decides between two paths: following the player, which renews the
 * destination and may ask for the kill, or walking on to the last destination set. Arriving there
 * without sight ends the chase with a request to examine or look around.
 */
#include "ai/states/ChaseState.h"

#include "ai/EnemyAI.h"
#include "ai/LineOfSight.h"
#include "controls/PlayerRig.h"
#include "game/Player.h"
#include "game/Settings.h"

namespace {
constexpr float SIGHT_RAY = 100.0f;
constexpr float KILL_DISTANCE = 4.0f;
constexpr float ARRIVED = 6.0f;
constexpr float PLAYER_NEAR = 6.0f;
constexpr float ARRIVED_SPEED = 5.0f;
}  // namespace

void ChaseState::Initialize() {
    ai->body().SetBool("chasing", true);
    ai->body().SetBool("idle", false);
    const Settings& settings = Settings::Instance();
    ai->body().speed = settings.AI_ChaseState_AnimationSpeed();
    ai->agent().SetSpeed(settings.AI_ChaseState_MovementSpeed());
    ai->PlaySound(ai->detectedSound);
    ai->agent().SetDestination(ai->playerPosition());
}

void ChaseState::Run() {
    if (IsLookingAtPlayer())
        FollowPlayer();
    else
        FollowLastKnownPosition();
}

bool ChaseState::IsLookingAtPlayer() const {
    if (!ai->player.Get()) return false;
    return FirstHitIsTagged(ai->position(), ai->playerPosition(), SIGHT_RAY, ai->sightLayerMask,
                            Player::PLAYER_TAG);
}

void ChaseState::FollowPlayer() {
    const engine::Vec3 enemy = ai->position();
    const engine::Vec3 player = ai->playerPosition();
    ai->agent().SetDestination(player);
    // ChangeState can clean this state up before it returns, so it stays the last step.
    if (glm::distance(enemy, player) < KILL_DISTANCE) ai->ChangeState(EnemyState::Killing);
}

void ChaseState::FollowLastKnownPosition() {
    const engine::Vec3 enemy = ai->position();
    const engine::Vec3 player = ai->playerPosition();
    // The destination is no longer renewed once sight is lost, so it marks the last seen place. At
    // 7 m the enemy keeps walking; at 5.9 m the search begins.
    if (glm::distance(enemy, ai->agent().destination()) >= ARRIVED) return;
    ai->agent().SetSpeed(ARRIVED_SPEED);
    ai->body().speed = 1.0f;
    // Close to a player who hid somewhere: that place is examined. A player who never hid has no
    // place to examine, so the enemy looks around instead.
    const Player* p = PlayerRig::Find<Player>();
    // This measures to the player's present position, not the destination: a hidden player 5 m
    // away leads to Examine, one 8 m away to LookAround.
    if (glm::distance(enemy, player) < PLAYER_NEAR && p && p->GetHiddenSpot())
        ai->ChangeState(EnemyState::Examine);
    else
        ai->ChangeState(EnemyState::LookAround);
}

void ChaseState::CleanUp() {}
