#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"

// Makes whatever carries a NavAgent roam: random reachable points around where it stands, a new
// one on arrival or after 5 s of not arriving. Knows nothing of the enemy or the player.
class WaderAIWithNavmeshAgent final : public engine::Component {
public:
    static constexpr float GIVE_UP_AFTER = 5.0f;
    static void Reflect(engine::TypeBuilder<WaderAIWithNavmeshAgent>& t);

    float wanderRadius = 10.0f;
    float repathThreshold = 0.5f;
    engine::Ref<engine::NavAgent> agent;
    engine::Vec3 currentDestination{0};
    float timer = 0.0f;

    void Start() override;
    void Update() override;

private:
    void SetNewDestination();
    engine::Vec3 GetValidRandomPosition() const;
    bool _broken = false;
};
