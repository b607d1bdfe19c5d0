#include "ai/Sight.h"

#include "ai/EnemyAI.h"
#include "ai/LineOfSight.h"
#include "controls/PlayerRig.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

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
    if (!player) return false;
    const EnemyAI& enemy = *ai;
    return FirstHitIsTagged(enemy.transform().position(), player->transform().position(), SIGHT_RAY,
                            enemy.sightLayerMask, PLAYER_TAG);
}

ZV_COMPONENT(Sight, engine::Component)
