/*
 * Start configures the agent and picks a first destination; Update then picks another on arrival
 * or timeout. Both go through SetNewDestination, which samples the nav mesh near the object and
 * hands the point to the agent. Without an agent, Start sets a flag that keeps Update idle.
 */
#include "ai/WaderAIWithNavmeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSystem.h"

void WaderAIWithNavmeshAgent::Reflect(engine::TypeBuilder<WaderAIWithNavmeshAgent>& t) {
    t.Field("wanderRadius", &WaderAIWithNavmeshAgent::wanderRadius).Min(0).Unit("m");
    t.Field("repathThreshold", &WaderAIWithNavmeshAgent::repathThreshold).Min(0).Unit("m");
    t.State("currentDestination", &WaderAIWithNavmeshAgent::currentDestination);
    t.State("timer", &WaderAIWithNavmeshAgent::timer);
}

void WaderAIWithNavmeshAgent::Start() {
    agent = GetComponent<engine::NavAgent>();
    engine::NavAgent* a = agent.Get();
    if (!a) {
        engine::Log::Error("{}: WaderAIWithNavmeshAgent needs a NavAgent on its object; it stands still",
                           path());
        _broken = true;
        return;
    }
    // Matches the distance Update counts as arrival. A larger stopping distance could halt the
    // agent short of it, leaving only the timeout to move it on.
    a->SetStoppingDistance(repathThreshold);
    a->autoBraking = false;
    a->updatePosition = true;
    SetNewDestination();
}

void WaderAIWithNavmeshAgent::Update() {
    engine::NavAgent* a = agent.Get();
    if (_broken || !a) return;
    // Arrived, or given up after 5 s of not arriving: somewhere new.
    const bool arrived = !a->pathPending() && a->remainingDistance() <= repathThreshold;
    if (arrived || timer >= GIVE_UP_AFTER) {
        timer = 0.0f;
        SetNewDestination();
    } else {
        timer += engine::Time::deltaTime();
    }
    a->SetNextPosition(transform().position());
}

engine::Vec3 WaderAIWithNavmeshAgent::GetValidRandomPosition() const {
    const engine::Vec3 here = transform().position();
    const engine::Vec3 candidate = here + engine::Random::InsideUnitSphere() * wanderRadius;
    engine::NavMeshHit hit;
    // The search radius is measured from the candidate, not from the object: with a radius of 10,
    // a candidate 10 m away may yield a point up to 20 m off.
    if (engine::NavMeshSystem* nav = engine::NavMeshSystem::Current();
        nav && nav->SamplePosition(candidate, hit, wanderRadius))
        return hit.position;
    // With no mesh point found, the object's own position becomes the destination, which counts as
    // arrival, so a later Update tries again.
    return here;
}

void WaderAIWithNavmeshAgent::SetNewDestination() {
    currentDestination = GetValidRandomPosition();
    agent->SetDestination(currentDestination);
}

ZV_COMPONENT(WaderAIWithNavmeshAgent, engine::Component)
