#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class EnemyAI;

// One of the enemy's sight volumes (a trigger child of the enemy): a player inside it with a
// clear line from the enemy is seen, and the enemy asks to chase.
class Sight final : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float SIGHT_RAY = 50.0f;
    static void Reflect(engine::TypeBuilder<Sight>& t);

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    bool IsLookingAtPlayer();
    engine::Ref<EnemyAI> ai;
    engine::Ref<engine::SceneObject> _player;
};
