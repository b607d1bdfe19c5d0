/*
 * Draws a patrol point on entry, sends the agent there and changes to Waiting on arrival. The
 * points are looked up on the first Initialize and kept as Refs, so points added to the scene
 * later are not picked up.
 */
#include "ai/states/PatrolState.h"

#include "ai/EnemyAI.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {
constexpr const char* PATROL_POINT_TAG = "WomanPatrolPoint";
constexpr float ARRIVED = 1.5f;
constexpr float POINT_ON_MESH = 3.0f;
}  // namespace

void PatrolState::InitializeWaypoints() {
    if (_searched) return;
    // Set before the search, so that an empty result isn't searched for again either.
    _searched = true;
    std::vector<engine::SceneObject*> found;
    if (engine::Scene* scene = ai->gameObject().scene()) scene->FindAllWithTag(PATROL_POINT_TAG, found);
    _patrolPoints.reserve(found.size());
    for (engine::SceneObject* o : found) _patrolPoints.emplace_back(o);
}

void PatrolState::Initialize() {
    InitializeWaypoints();
    ai->body().SetBool("chasing", false);
    ai->body().SetBool("idle", false);
    ai->agent().SetSpeed(patrolSpeed);
    RandomizePatrolPoint();
}

void PatrolState::RandomizePatrolPoint() {
    const int count = static_cast<int>(_patrolPoints.size());
    if (count == 0) {
        // Nothing to draw from: the enemy keeps where it was going.
        if (!_reportedNone)
            engine::Log::Error("{}: no active \"{}\" to patrol to; the enemy keeps its destination",
                               ai->path(), PATROL_POINT_TAG);
        _reportedNone = true;
        return;
    }
    // A new point each visit; with one point there is only that one.
    int index = 0;
    if (count > 1) {
        // With one point this loop could never end, hence the count test. If the last index was 1
        // of 3, a draw of 1 is thrown away and a 0 or 2 is kept.
        do {
            index = engine::Random::Range(0, count);
        } while (index == nextPatrolPointIndex);
    }
    nextPatrolPointIndex = index;
    // A point destroyed since the search gives null here, and the agent keeps its earlier
    // destination.
    if (engine::SceneObject* point = _patrolPoints[static_cast<size_t>(index)].Get())
        SetDestination(point->transform());
}

void PatrolState::SetDestination(engine::Transform& newTarget) {
    ai->SetDestinationOnMesh(newTarget.position(), POINT_ON_MESH);
}

void PatrolState::Run() {
    if (ai->agent().remainingDistance() <= ARRIVED) ai->ChangeState(EnemyState::Waiting);
}

void PatrolState::CleanUp() {}
