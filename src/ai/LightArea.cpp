#include "ai/LightArea.h"

#include "ai/EnemyAI.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

void LightArea::Reflect(engine::TypeBuilder<LightArea>& t) {
    t.Field("enemyLayerMask", &LightArea::enemyLayerMask);
}

void LightArea::OnTriggerStay(engine::Collider& other) {
    engine::SceneObject& target = other.gameObject();
    if (!target.CompareTag(ENEMY_TAG) || !CheckForLightHit(target)) return;
    if (EnemyAI* enemy = target.GetComponent<EnemyAI>()) enemy->ChangeState(EnemyState::Stunned);
}

bool LightArea::CheckForLightHit(engine::SceneObject& target) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics) return false;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 toTarget = target.transform().position() - from;
    const float length = glm::length(toTarget);
    if (length <= 0.0f) return false;
    engine::RaycastHit hit;
    if (!physics->Raycast(from, toTarget / length, hit, LIGHT_RAY, enemyLayerMask)) return false;
    return hit.collider->gameObject().CompareTag(ENEMY_TAG);
}

ZV_COMPONENT(LightArea, engine::Component)
