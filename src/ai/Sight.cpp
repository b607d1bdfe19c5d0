#include "ai/Sight.h"

#include "ai/EnemyAI.h"
#include "controls/PlayerRig.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

void Sight::Reflect(engine::TypeBuilder<Sight>& t) {
    (void)t;
}

void Sight::Start() {
    ai = gameObject().GetComponentInParent<EnemyAI>();
    if (!ai.Get()) engine::Log::Error("{}: a Sight volume needs an EnemyAI on itself or a parent", path());
    _player = PlayerRig::Body();
}

void Sight::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag(PLAYER_TAG)) return;
    if (EnemyAI* enemy = ai.Get(); enemy && IsLookingAtPlayer()) enemy->ChangeState(EnemyState::Chase);
}

// From the enemy itself (not the volume) to the player's body: the first thing hit must be the
// player. No angle and no distance test besides the ray's length.
bool Sight::IsLookingAtPlayer() {
    if (!_player.Get()) _player = PlayerRig::Body();
    const engine::SceneObject* player = _player.Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!player || !physics) return false;
    const EnemyAI& enemy = *ai;
    const engine::Vec3 from = enemy.transform().position();
    const engine::Vec3 toPlayer = player->transform().position() - from;
    const float length = glm::length(toPlayer);
    if (length <= 0.0f) return false;
    engine::RaycastHit hit;
    if (!physics->Raycast(from, toPlayer / length, hit, SIGHT_RAY, enemy.sightLayerMask)) return false;
    return hit.collider->gameObject().CompareTag(PLAYER_TAG);
}

ZV_COMPONENT(Sight, engine::Component)
