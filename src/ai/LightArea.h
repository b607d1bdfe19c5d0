#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/LayerSet.h"
#include "game/Player.h"

// A light's effect on the enemy: an enemy inside this trigger volume and in the light's direct
// line asks to be stunned (which only a chase allows).
class LightArea final : public engine::Component {
public:
    static constexpr const char* ENEMY_TAG = Player::ENEMY_TAG;
    static constexpr float LIGHT_RAY = 100.0f;
    static void Reflect(engine::TypeBuilder<LightArea>& t);

    engine::LayerSet enemyLayerMask;  // what the light's ray can hit

    void OnTriggerStay(engine::Collider& other) override;
    bool CheckForLightHit(engine::SceneObject& target);
};
