#pragma once
#include "ai/State.h"
#include "engine/core/SceneObject.h"

// Light caught the chasing enemy: it stands 3 s refusing every request, then investigates where
// the player stood.
class StunnedState final : public State {
public:
    const char* ClassName() const override { return "StunnedState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float _totalStunnedTime = 3.0f;
    void Setup(EnemyAI& owner) override;

private:
    float _stunTimer = 0.0f;
    float previousSpeed = 0.0f;
    engine::Ref<engine::SceneObject> _player;
    engine::Vec3 targetPositionOnStun{0};
};
