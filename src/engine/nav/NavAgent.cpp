/*
 * Steers one walker through Detour's crowd simulation. Game code sets limits and a destination,
 * which is snapped to a mesh polygon and requested from the crowd. Around each crowd step,
 * BeforeStep picks up hand moves and turns the remaining distance into a speed limit, then
 * AfterStep measures the path again and writes the result to the object's transform. The crowd
 * index ties it together: it is -1 while the agent is off the mesh, and the queries then fall back
 * to neutral answers. Crowd positions are at the feet, so baseOffset is added on the way out and
 * subtracted on the way in.
 */
#include "engine/nav/NavAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Sizes and rates are finite; a radius or height must also be more than zero. Scene values meet
// the fields' contracts first; this guards what game code sets at run time (a chase speed).
void Assign(float& member, float v, const char* what, bool positive = false) {
    // NaN compares false with everything, so only the isfinite test stops it. The throw comes
    // before the assignment, which leaves the old value in force.
    if (!std::isfinite(v) || v < 0 || (positive && v == 0))
        throw std::invalid_argument(
            fmt::format("a nav agent's {} must be {}, not {}", what, positive ? "positive" : "0 or more", v));
    member = v;
}

Vec3 ToVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

// Null stands for every way of being off the crowd: no service, no crowd built, or an index of -1.
// Callers test that one result instead of the separate causes.
const dtCrowdAgent* CrowdAgent(int index) {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (index < 0 || !nav || !nav->crowd()) return nullptr;
    return nav->crowd()->getAgent(index);
}

// How far round a destination the mesh is looked for at most, horizontally.
constexpr float kFarDestination = 4.0f;
// A point this far from where the agent last put its object means the object was moved by hand.
constexpr float kMovedByHand = 1e-4f;
// Further than this, a hand move is a jump rather than a walk along the surface.
constexpr float kJump = 1.0f;
}  // namespace

void NavAgent::Reflect(TypeBuilder<NavAgent>& t) {
    t.Property("speed", &NavAgent::speed, &NavAgent::SetSpeed).Min(0).Unit("m/s");
    t.Property("angularSpeed", &NavAgent::angularSpeed, &NavAgent::SetAngularSpeed).Min(0).Unit("degrees/s");
    t.Property("acceleration", &NavAgent::acceleration, &NavAgent::SetAcceleration).Min(0).Unit("m/s²");
    t.Property("stoppingDistance", &NavAgent::stoppingDistance, &NavAgent::SetStoppingDistance)
        .Min(0)
        .Unit("m");
    t.Field("autoBraking", &NavAgent::autoBraking);
    t.Property("radius", &NavAgent::radius, &NavAgent::SetRadius).Unit("m");
    t.Property("height", &NavAgent::height, &NavAgent::SetHeight).Unit("m");
    t.Field("baseOffset", &NavAgent::baseOffset).Unit("m");
    t.Field("updatePosition", &NavAgent::updatePosition);
    t.Field("updateRotation", &NavAgent::updateRotation);
    t.Field("isStopped", &NavAgent::isStopped);
    // The lambda drops SetDestination's bool, so a destination refused through this property goes
    // unreported to whoever set it.
    t.StateProperty("destination", &NavAgent::destination,
                    [](NavAgent& a, const Vec3& v) { a.SetDestination(v); });
    t.StateProperty("nextPosition", &NavAgent::nextPosition, &NavAgent::SetNextPosition);
    t.ReadOnlyState("remainingDistance", &NavAgent::remainingDistance);
    t.ReadOnlyState("pathPending", &NavAgent::pathPending);
    t.ReadOnlyState("hasPath", &NavAgent::hasPath);
    t.ReadOnlyState("isOnNavMesh", &NavAgent::isOnNavMesh);
    t.ReadOnlyState("velocity", &NavAgent::velocity);
    t.Op("ResetPath", &NavAgent::ResetPath);
    t.Op("Stop", &NavAgent::Stop);
    t.Op("Resume", &NavAgent::Resume);
    t.Op("SetDestinationTo", &NavAgent::SetDestinationTo);
}

void NavAgent::SetSpeed(float v) {
    Assign(_speed, v, "speed");
}
void NavAgent::SetAngularSpeed(float v) {
    Assign(_angularSpeed, v, "angular speed");
}
void NavAgent::SetAcceleration(float v) {
    Assign(_acceleration, v, "acceleration");
}
void NavAgent::SetStoppingDistance(float v) {
    Assign(_stoppingDistance, v, "stopping distance");
}
void NavAgent::SetRadius(float v) {
    Assign(_radius, v, "radius", true);
}
void NavAgent::SetHeight(float v) {
    Assign(_height, v, "height", true);
}

void NavAgent::OnEnable() {
    if (NavMeshSystem* nav = NavMeshSystem::Current()) nav->AgentEnabled(*this);
}

// The service is told while _crowdIndex still names the agent's slot; Left clears it afterwards,
// and does so even when no service exists.
void NavAgent::OnDisable() {
    if (NavMeshSystem* nav = NavMeshSystem::Current()) nav->AgentDisabled(*this);
    Left();
    _hasDestination = false;
    _remaining = 0;
}

// A destination kept from before is requested again under the new index. Clearing _wrote keeps the
// next BeforeStep from comparing the object with a place written before the agent joined.
void NavAgent::Joined(int index) {
    _crowdIndex = index;
    _complained = false;
    _wrote = false;
    _straightCount = 0;
    if (_hasDestination) RequestTarget();
}

void NavAgent::Left() {
    _crowdIndex = -1;
    _straightCount = 0;
    _wrote = false;
}

bool NavAgent::SetDestination(const Vec3& target) {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (!nav || _crowdIndex < 0) {
        // Once until it is placed again: a chase asks every frame.
        if (!_complained)
            Log::Error("nav: {} cannot take a destination: it is not on a navigation mesh", path());
        _complained = true;
        return false;
    }
    if (!math::IsFinite(target)) return false;
    // Near the agent's own size first; a place inside furniture (a hiding place) is further
    // from the walkable floor around it.
    const float r = std::max(_radius * 2, 1.0f), h = std::max(_height, 1.0f);
    // With the default radius 0.5 and height 2 the first search reaches 1 m sideways and 2 m up
    // and down. The second widens only the horizontal reach, so a floor on another storey is not
    // picked up by the larger search.
    Vec3 nearest;
    unsigned int ref = nav->NearestPoly(target, Vec3(r, h, r), nearest);
    if (!ref) ref = nav->NearestPoly(target, Vec3(kFarDestination, h, kFarDestination), nearest);
    if (!ref) return false;
    // Asked again for the same place (a chase of someone standing still): keep the path.
    const bool same = _hasDestination && ref == _targetRef && glm::distance(nearest, _destination) < 1e-3f;
    // The same place alone is not enough: if the earlier request failed, there is neither a path
    // nor a pending one, and the request is made again.
    if (same && (hasPath() || pathPending())) return true;
    // The old destination stands until this point, so a target with no mesh near it leaves the
    // current walk undisturbed.
    _destination = nearest;
    _targetRef = ref;
    _hasDestination = true;
    return RequestTarget();
}

void NavAgent::SetDestinationTo(Transform* target) {
    if (!target) throw std::invalid_argument("SetDestinationTo needs a transform");
    SetDestination(target->position());
}

// The distance is infinite until Measure sees a valid path, so a fresh request cannot pass for an
// arrival. The zero corner count marks the old measurement as void for BeforeStep.
bool NavAgent::RequestTarget() {
    NavMeshSystem* nav = NavMeshSystem::Current();
    _remaining = kInfinity;
    _straightCount = 0;
    return nav && nav->crowd() && nav->crowd()->requestMoveTarget(_crowdIndex, _targetRef, &_destination.x);
}

void NavAgent::ResetPath() {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (nav && nav->crowd() && _crowdIndex >= 0) nav->crowd()->resetMoveTarget(_crowdIndex);
    _hasDestination = false;
    _remaining = 0;
    _straightCount = 0;
}

bool NavAgent::pathPending() const {
    const dtCrowdAgent* ag = CrowdAgent(_crowdIndex);
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Detour also calls a path valid when it only leads part of the way, so this can be true for a
// destination that cannot be reached.
bool NavAgent::hasPath() const {
    const dtCrowdAgent* ag = CrowdAgent(_crowdIndex);
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavAgent::remainingDistance() const {
    // After ResetPath the next Measure sets _remaining to infinity because the crowd has no
    // target. The flag is what keeps the answer at 0.
    if (!_hasDestination) return 0;
    if (pathPending()) return kInfinity;
    return _remaining;
}

Vec3 NavAgent::nextPosition() const {
    const dtCrowdAgent* ag = CrowdAgent(_crowdIndex);
    if (!ag) return transform().position();
    return ToVec3(ag->npos) + Vec3(0, baseOffset, 0);
}

// Slides the agent from its present polygon towards the given place, so it stops at mesh borders
// instead of crossing gaps; Warp is the way across. With a baseOffset of 1, a position at y = 3
// means feet at y = 2.
void NavAgent::SetNextPosition(const Vec3& position) {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (!nav || !nav->crowd() || _crowdIndex < 0 || !math::IsFinite(position)) return;
    dtCrowdAgent* ag = nav->crowd()->getEditableAgent(_crowdIndex);
    const Vec3 feet = position - Vec3(0, baseOffset, 0);
    if (glm::distance(feet, ToVec3(ag->npos)) < kMovedByHand) return;
    ag->corridor.movePosition(&feet.x, nav->query(), &nav->filter());
    // The corridor may have stopped short of the requested point. The crowd simulates from npos,
    // so the two must agree before the path is measured.
    dtVcopy(ag->npos, ag->corridor.getPos());
    Measure(*nav);
}

Vec3 NavAgent::velocity() const {
    const dtCrowdAgent* ag = CrowdAgent(_crowdIndex);
    return ag ? ToVec3(ag->vel) : Vec3(0);
}

bool NavAgent::Warp(const Vec3& position) {
    NavMeshSystem* nav = NavMeshSystem::Current();
    if (!nav || !math::IsFinite(position)) return false;
    if (!nav->PlaceAt(*this, position - Vec3(0, baseOffset, 0), false)) return false;
    if (updatePosition) {
        transform().SetPosition(nextPosition());
        // Read back from the transform, so that a difference between the value passed and the
        // value reported is not taken for a hand move in the next BeforeStep.
        _written = transform().position();
        _wrote = true;
    }
    return true;
}

// Sums the straight legs between the corridor's corners into _remaining. Corners (0,0,0), (3,0,0)
// and (3,0,4) give 7 m and a _straightCount of 3. The count stays 0 on the early returns, which
// tells BeforeStep that no corners are known.
void NavAgent::Measure(NavMeshSystem& nav) {
    _straightCount = 0;
    const dtCrowdAgent* ag = nav.crowd()->getAgent(_crowdIndex);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        _remaining = kInfinity;
        return;
    }
    // The crowd keeps only the next few corners: measure the whole corridor.
    const dtPathCorridor& c = ag->corridor;
    float* points = nav.straightScratch();
    int n = 0;
    const dtStatus st =
        nav.query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), points,
                                      nullptr, nullptr, &n, nav.straightCapacity());
    if (dtStatusFailed(st) || n == 0) {
        // Without corners the direct distance is the best estimate; it can be shorter than the
        // real walk.
        _remaining = dtVdist(c.getPos(), c.getTarget());
        return;
    }
    float sum = 0;
    for (size_t i = 1; i < static_cast<size_t>(n); ++i) sum += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL))
        sum += dtVdist(&points[(static_cast<size_t>(n) - 1) * 3], c.getTarget());
    _remaining = sum;
    _straightCount = n;
}

// Must run before the crowd step, as it sets the limits that step obeys. It relies on _remaining
// from the latest Measure.
void NavAgent::BeforeStep(NavMeshSystem& nav, float dt) {
    if (_crowdIndex < 0) return;
    if (updatePosition && _wrote) {
        const Vec3 p = transform().position();
        if (glm::distance(p, _written) > kMovedByHand) {
            if (glm::distance(p, _written) > kJump) {
                // When no mesh lies near the place jumped to, the agent at least slides towards it
                // from where it is.
                if (!Warp(p)) SetNextPosition(p);
            } else {
                SetNextPosition(p);
            }
            // Warp goes through the service, so the index is checked again before it is used.
            if (_crowdIndex < 0) return;
        }
    }
    dtCrowdAgent* ag = nav.crowd()->getEditableAgent(_crowdIndex);
    ag->params.maxAcceleration = _acceleration;
    // Stopping only lowers the speed limit to 0; the crowd keeps its target, so Resume needs no
    // new path.
    float target = isStopped ? 0.0f : _speed;
    if (target > 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float left = _remaining - _stoppingDistance;
        if (left <= 0) {
            target = 0;
        } else {
            // From v² = 2ad, the highest speed that can still be braked away in the distance left:
            // at 8 m/s² with 1 m left it is 4 m/s. At the default 3.5 m/s, braking therefore
            // begins about 0.77 m before the stopping point.
            if (autoBraking) target = std::min(target, std::sqrt(2 * _acceleration * left));
            // Never step past the stopping point in one frame.
            if (dt > 0) target = std::min(target, left / dt);
            // The crowd slows every agent down within two radii of the end of its path; the
            // speed here already says how fast to go, so undo that.
            const float slowDown = ag->params.radius * 2;
            // The crowd can only slow for an end it can see among its next few corners. The start
            // is counted in _straightCount but is not a corner ahead, hence the minus one.
            if (slowDown > 0 && _straightCount > 0 && _straightCount - 1 <= DT_CROWDAGENT_MAX_CORNERS) {
                const float d = dtVdist2D(ag->npos, ag->corridor.getTarget());
                // With radius 0.5 the slowing zone is 1 m; at 0.25 m from the end the crowd scales
                // speed by 0.25, so the limit is multiplied by 4. The floor on d avoids dividing
                // by zero at the end itself.
                if (d < slowDown) target *= slowDown / std::max(d, 1e-3f);
            }
        }
    }
    ag->params.maxSpeed = target;
}

void NavAgent::AfterStep(NavMeshSystem& nav, float dt) {
    if (_crowdIndex < 0) return;
    // Measured after the move, so both game code and the next BeforeStep see the distance from the
    // new place.
    Measure(nav);
    const dtCrowdAgent* ag = nav.crowd()->getAgent(_crowdIndex);
    Transform& t = transform();
    if (updatePosition) {
        t.SetPosition(ToVec3(ag->npos) + Vec3(0, baseOffset, 0));
        _written = t.position();
        _wrote = true;
    }
    const Vec3 flat(ag->vel[0], 0, ag->vel[2]);
    // At 0.1 m/s or less the direction is too weak to turn by, so the object keeps its facing.
    // Height was dropped above so that slopes do not tilt it. At 120 degrees/s and a dt of 0.05 it
    // turns by 6 degrees at most.
    if (updateRotation && dt > 0 && glm::length(flat) > 0.1f) {
        t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(flat), _angularSpeed * dt));
    }
}

ZV_COMPONENT(NavAgent, Component)

}  // namespace engine
