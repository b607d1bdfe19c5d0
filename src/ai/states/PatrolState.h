#pragma once
#include <vector>
#include "ai/State.h"
#include "engine/core/SceneObject.h"
// Walks at patrol speed to a patrol point drawn at random (never the one before), then waits.
class PatrolState final : public State {
public:
    const char* ClassName() const override { return "PatrolState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float patrolSpeed = 4.0f;
    int nextPatrolPointIndex = 0;
    size_t patrolPointCount() const { return _patrolPoints.size(); }

private:
    void InitializeWaypoints();
    void RandomizePatrolPoint();
    void SetDestination(engine::Transform& newTarget);
    std::vector<engine::Ref<engine::SceneObject>> _patrolPoints;
    bool _searched = false;
    bool _reportedNone = false;
};
