/*
 * Moves the enemy to a destination that SetTargetDestination puts on the agent. The state stores
 * no target of its own: WalkToSoundPosition reads the agent's destination back, compares the
 * straight-line distance with ARRIVED and changes to LookAround.
 */
#include "ai/states/InvestigateState.h"

#include "ai/EnemyAI.h"
#include "game/Settings.h"

namespace {
constexpr float TARGET_ON_MESH = 2.0f;
constexpr float ARRIVED = 6.0f;
constexpr float ARRIVED_SPEED = 5.0f;
}  // namespace

void InvestigateState::SetTargetDestination(const engine::Vec3& target) {
    ai->SetDestinationOnMesh(target, TARGET_ON_MESH);
}

void InvestigateState::Initialize() {
    ai->body().SetBool("chasing", true);
    ai->body().SetBool("idle", false);
    const Settings& settings = Settings::Instance();
    ai->body().speed = settings.AI_ChaseState_AnimationSpeed();
    ai->agent().SetSpeed(settings.AI_ChaseState_MovementSpeed());
}

void InvestigateState::Run() {
    WalkToSoundPosition();
}

void InvestigateState::WalkToSoundPosition() {
    // At exactly 6 units the enemy still walks on; at 5.9 the visit ends.
    if (glm::distance(ai->position(), ai->agent().destination()) >= ARRIVED) return;
    ai->agent().SetSpeed(ARRIVED_SPEED);
    ai->body().speed = 1.0f;
    ai->ChangeState(EnemyState::LookAround);
}

void InvestigateState::CleanUp() {}
