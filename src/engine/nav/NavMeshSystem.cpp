/*
 * Keeps a baked mesh, a query object and a crowd in step with the loaded scene, and answers
 * position and path queries on them. Loading a scene bakes and places the enabled agents;
 * unloading clears everything but the list of agents, so a later bake can place them again. Point
 * and path queries first snap their input to the mesh through NearestPoly. The const queries share
 * the query object and mutable scratch buffers, so one instance must not be queried from several
 * threads at once.
 */
#include "engine/nav/NavMeshSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"

namespace engine {

namespace {
NavMeshSystem* g_nav = nullptr;

// Capacity of the crowd; addAgent fails once all slots are taken.
constexpr int kMaxAgents = 64;
// The crowd is set up for agents up to this radius, so PlaceAt caps larger ones.
constexpr float kMaxAgentRadius = 2.0f;
// Search nodes for one path query. When they run out, Detour returns the best partial path so far.
constexpr int kMaxNodes = 4096;

// Detour takes its random source as a bare function pointer without arguments.
float RandomFloat() {
    return Random::Value();
}

const ModuleRegistrar navModule("navigation", 30, [](const ModuleConfig&) {
    // The project's `nav:` settings; a broken value stops start-up with its file:line:column.
    return std::make_unique<NavMeshSystem>(NavBakeSettings::OfProject());
});
}  // namespace

NavMeshSystem::NavMeshSystem(const NavBakeSettings& settings)
    : _settings(settings),
      _filter(std::make_unique<dtQueryFilter>()),
      _straight(static_cast<size_t>(kMaxStraight) * 3),
      _polys(kMaxPolys) {
    g_nav = this;
    // Accepts a polygon with any flag set, which includes the baker's flag 1.
    _filter->setIncludeFlags(0xffff);
    _filter->setExcludeFlags(0);
}

NavMeshSystem::~NavMeshSystem() {
    // The list is emptied before Clear, which would otherwise call Left on the same agents again.
    for (NavAgent* a : _agents) a->Left();
    _agents.clear();
    Clear();
    // A newer instance may have taken the pointer over; it must stay current.
    if (g_nav == this) g_nav = nullptr;
}

NavMeshSystem* NavMeshSystem::Current() {
    return g_nav;
}

// The crowd and the query point into the mesh, so they go first. Detour's free functions accept
// null, which lets this run with nothing baked or after a half-finished setup. _geometry is left
// alone: the scene overload of Bake passes it to the other one, which calls Clear before reading
// it.
void NavMeshSystem::Clear() {
    _edgesValid = false;
    for (NavAgent* a : _agents) a->Left();
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    dtFreeNavMeshQuery(_query);
    _query = nullptr;
    _mesh.reset();
    _polygons = 0;
}

const std::vector<Vec3>& NavMeshSystem::edges() const {
    if (_edgesValid) return _edges;
    // Set before the mesh test, so an empty result is cached as well.
    _edgesValid = true;
    _edges.clear();
    if (!_mesh) return _edges;
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Such a link joins two points and has no outline.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* a = &tile->verts[static_cast<size_t>(poly.verts[j]) * 3];
                // The modulo closes the outline: with five vertices, the last edge runs from 4 to
                // 0. An edge shared by two polygons is listed for both.
                const float* b = &tile->verts[static_cast<size_t>(poly.verts[(j + 1) % poly.vertCount]) * 3];
                _edges.emplace_back(a[0], a[1], a[2]);
                _edges.emplace_back(b[0], b[1], b[2]);
            }
        }
    }
    return _edges;
}

bool NavMeshSystem::Bake(const Scene& scene, bool asAuthored) {
    _edgesValid = false;
    _geometry.Clear();
    _geometry.AddScene(scene, _settings.ignoreLayerMask, asAuthored);
    if (_geometry.triangleCount() == 0) {
        // A scene without static colliders (a menu) needs no mesh.
        Clear();
        return false;
    }
    const bool ok = Bake(_geometry);
    if (ok)
        Log::Info("nav: baked {} polygons from {} triangles of scene {}", _polygons,
                  _geometry.triangleCount(), scene.name());
    return ok;
}

// Drops the old mesh before baking, so a failure leaves none rather than one that no longer fits.
bool NavMeshSystem::Bake(const NavGeometry& geometry) {
    _edgesValid = false;
    Clear();
    std::string error;
    _mesh = NavMeshBaker::Bake(geometry, _settings, error, &_polygons);
    if (!_mesh) {
        // Nothing walkable is only a warning: a scene may have no floor on purpose, and an agent
        // that then needs the mesh says so as an error itself.
        if (error == NavMeshBaker::NOTHING_WALKABLE)
            Log::Warn("nav: no navigation mesh: {}", error);
        else
            Log::Error("nav: no navigation mesh: {}", error);
        return false;
    }
    _query = dtAllocNavMeshQuery();
    _crowd = dtAllocCrowd();
    // The order matters: each pointer is tested before its init is called, and a failure at any
    // point is undone by Clear.
    if (!_query || dtStatusFailed(_query->init(_mesh.get(), kMaxNodes)) || !_crowd ||
        !_crowd->init(kMaxAgents, kMaxAgentRadius, _mesh.get())) {
        Log::Error("nav: could not set up queries on the navigation mesh");
        Clear();
        return false;
    }
    *_crowd->getEditableFilter(0) = *_filter;
    // Comes after the filter copy, because addAgent searches with the crowd's own filter 0.
    for (NavAgent* a : _agents) Place(*a);
    return true;
}

void NavMeshSystem::OnSceneUnloading(Scene&) {
    Clear();
}
void NavMeshSystem::OnSceneLoaded(Scene& scene) {
    Bake(scene);
}

unsigned int NavMeshSystem::NearestPoly(const Vec3& p, const Vec3& extents, Vec3& nearest) const {
    if (!_query) return 0;
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. `nearest` is then left unchanged.
    if (dtStatusFailed(_query->findNearestPoly(&p.x, &extents.x, _filter.get(), &ref, out)) || !ref) return 0;
    nearest = Vec3(out[0], out[1], out[2]);
    return ref;
}

bool NavMeshSystem::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // The negated test also refuses NaN; a distance of 0 is allowed.
    if (!(maxDistance >= 0) || !math::IsFinite(source)) return false;
    Vec3 nearest;
    if (!NearestPoly(source, Vec3(maxDistance), nearest)) return false;
    const float d = glm::distance(source, nearest);
    // The search box reaches further than the distance at its corners: with maxDistance 1, a point
    // offset by 0.9 in x and z is found but lies 1.27 away.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Works in two steps: findPath gives the chain of polygons, then findStraightPath pulls a line
// taut through it and yields the corners. Both ends must lie near the mesh, within two agent radii
// sideways and one agent height up or down.
bool NavMeshSystem::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    const Vec3 extents(_settings.agentRadius * 2, _settings.agentHeight, _settings.agentRadius * 2);
    Vec3 start, end;
    const dtPolyRef startRef = NearestPoly(from, extents, start);
    const dtPolyRef endRef = NearestPoly(to, extents, end);
    if (!startRef || !endRef) return false;
    int npolys = 0;
    const dtStatus st = _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(), _polys.data(),
                                         &npolys, kMaxPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    Vec3 last = end;
    // The chain stops short when the goal cannot be reached or the chain outgrows kMaxPolys. The
    // goal is then moved onto the last polygon, so the line stays inside the chain.
    if (_polys[static_cast<size_t>(npolys - 1)] != endRef) {
        float p[3];
        _query->closestPointOnPoly(_polys[static_cast<size_t>(npolys - 1)], &end.x, p, nullptr);
        last = Vec3(p[0], p[1], p[2]);
    }
    int n = 0;
    float* s = _straight.data();
    _query->findStraightPath(&start.x, &last.x, _polys.data(), npolys, s, nullptr, nullptr, &n, kMaxStraight);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
        path.corners.emplace_back(s[i * 3], s[i * 3 + 1], s[i * 3 + 2]);
    const bool partial =
        dtStatusDetail(st, DT_PARTIAL_RESULT) || _polys[static_cast<size_t>(npolys - 1)] != endRef;
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return n > 0;
}

bool NavMeshSystem::RandomPoint(Vec3& out) const {
    if (!_query) return false;
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(_query->findRandomPoint(_filter.get(), RandomFloat, &ref, p)) || !ref) return false;
    out = Vec3(p[0], p[1], p[2]);
    return true;
}

bool NavMeshSystem::RandomPointAround(const Vec3& center, float radius, Vec3& out) const {
    if (!(radius > 0)) return false;
    Vec3 start;
    const dtPolyRef startRef = NearestPoly(center, Vec3(radius), start);
    if (!startRef) return false;
    dtPolyRef ref = 0;
    float p[3];
    // The search spreads from the start polygon over its links, so unconnected parts of the mesh
    // are not chosen.
    if (dtStatusFailed(_query->findRandomPointAroundCircle(startRef, &start.x, radius, _filter.get(),
                                                           RandomFloat, &ref, p)) ||
        !ref)
        return false;
    out = Vec3(p[0], p[1], p[2]);
    return true;
}

// Enabling twice lists the agent once. Without a mesh, placing fails quietly and the next bake
// tries again.
void NavMeshSystem::AgentEnabled(NavAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
    Place(agent);
}

void NavMeshSystem::AgentDisabled(NavAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) _crowd->removeAgent(agent._crowdIndex);
    agent.Left();
    _agents.erase(std::remove(_agents.begin(), _agents.end(), &agent), _agents.end());
}

void NavMeshSystem::Place(NavAgent& agent) {
    // baseOffset is the height of the transform above the feet: a transform at y 1.5 with an
    // offset of 1 searches from 0.5.
    PlaceAt(agent, agent.transform().position() - Vec3(0, agent.baseOffset, 0), true);
}

bool NavMeshSystem::PlaceAt(NavAgent& agent, const Vec3& feet, bool logFailure) {
    if (!_crowd) return false;
    // At least 1 m to each side: a radius of 0.3 searches 1 m, a radius of 0.8 searches 1.6 m.
    const float r = std::max(agent.radius() * 2, 1.0f);
    Vec3 nearest;
    if (!NearestPoly(feet, Vec3(r, std::max(agent.height(), 1.0f), r), nearest)) {
        if (logFailure)
            Log::Error("nav: {} is not close enough to the navigation mesh to be placed on it", agent.path());
        return false;
    }
    // The old slot is given up only once a new point is found, so a failed search leaves the agent
    // where it was.
    if (agent._crowdIndex >= 0) {
        _crowd->removeAgent(agent._crowdIndex);
        agent.Left();
    }
    dtCrowdAgentParams params{};
    params.radius = std::min(agent.radius(), kMaxAgentRadius);
    params.height = agent.height();
    params.maxAcceleration = agent.acceleration();
    params.maxSpeed = agent.speed();
    // Ranges grow with the capped radius: 0.5 m gives 6 m for neighbours and 15 m for path
    // shortcuts.
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    params.queryFilterType = 0;
    const int index = _crowd->addAgent(&nearest.x, &params);
    if (index < 0) {
        Log::Error("nav: {} could not join the crowd (at most {} agents)", agent.path(), kMaxAgents);
        return false;
    }
    agent.Joined(index);
    return true;
}

// All agents prepare, the crowd moves them in one step, then all take over the result. BeforeStep
// and AfterStep must not add or remove agents, since that would invalidate the loops over _agents.
void NavMeshSystem::EndFrame() {
    if (!_crowd || _agents.empty()) return;
    const float dt = Time::deltaTime();
    for (NavAgent* a : _agents) a->BeforeStep(*this, dt);
    _crowd->update(dt, nullptr);
    for (NavAgent* a : _agents) a->AfterStep(*this, dt);
}

}  // namespace engine
