/*
 * While a collider stays in the volume, its object's tag is tested first, then a ray from the
 * light, and only then is the enemy asked to become stunned.
 */
#include "ai/LightArea.h"

#include "ai/EnemyAI.h"
#include "ai/LineOfSight.h"
#include "engine/physics/Collider.h"

void LightArea::Reflect(engine::TypeBuilder<LightArea>& t) {
    t.Field("enemyLayerMask", &LightArea::enemyLayerMask);
}

void LightArea::OnTriggerStay(engine::Collider& other) {
    engine::SceneObject& target = other.gameObject();
    // The cheap tag test comes first, so other objects cost no ray.
    if (!target.CompareTag(ENEMY_TAG) || !CheckForLightHit(target)) return;
    if (EnemyAI* enemy = target.GetComponent<EnemyAI>()) enemy->ChangeState(EnemyState::Stunned);
}

bool LightArea::CheckForLightHit(engine::SceneObject& target) {
    return FirstHitIsTagged(transform().position(), target.transform().position(), LIGHT_RAY, enemyLayerMask,
                            ENEMY_TAG);
}

ZV_COMPONENT(LightArea, engine::Component)
