#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavAgent;

// The navigation service. When a scene has loaded it bakes a mesh from the scene's static
// colliders (see NavGeometry) with the project's `nav:` settings, answers queries on it, and
// moves the NavAgents over it with a Detour crowd at the end of every frame.
class NavMeshSystem final : public EngineModule {
public:
    explicit NavMeshSystem(const NavBakeSettings& settings = {});
    ~NavMeshSystem() override;

    // The service of the running engine; null when there is none.
    static NavMeshSystem* Current();

    const NavBakeSettings& settings() const { return _settings; }
    void SetSettings(const NavBakeSettings& settings) { _settings = settings; }

    // Replaces the mesh; agents that are enabled are placed on the new one. False (and logged)
    // when nothing could be baked: queries then find nothing and agents stand still.
    bool Bake(const Scene& scene, bool asAuthored = false);
    bool Bake(const NavGeometry& geometry);
    void Clear();
    bool hasMesh() const { return _mesh != nullptr; }
    // Every polygon edge of the mesh as pairs of points, for the debug view (worked out once per
    // bake, on first use).
    const std::vector<Vec3>& edges() const;
    int polygonCount() const { return _polygons; }

    // The point of the mesh nearest to `source`, if one lies within maxDistance.
    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const;
    // The corners of the shortest path between the mesh points nearest to `from` and `to`.
    // Partial when `to` cannot be reached: it then ends at the reachable point nearest to it.
    bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const;
    // A uniformly random point of the whole mesh, drawn through engine::Random.
    bool RandomPoint(Vec3& out) const;
    // A random point reachable from the mesh point nearest to `center`, within `radius` of it.
    bool RandomPointAround(const Vec3& center, float radius, Vec3& out) const;

    // The mesh goes with its scene, so that agents of the next scene are not first placed on it.
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;
    void EndFrame() override;  // agents move after the frame's updates, before drawing

    // For NavAgent.
    void AgentEnabled(NavAgent& agent);
    void AgentDisabled(NavAgent& agent);
    dtCrowd* crowd() const { return _crowd; }
    dtNavMeshQuery* query() const { return _query; }
    const dtQueryFilter& filter() const { return *_filter; }
    // The mesh point nearest to p within a box of half extents `extents`; 0 when none.
    unsigned int NearestPoly(const Vec3& p, const Vec3& extents, Vec3& nearest) const;
    // Straight-path scratch for measuring paths, so per-frame measuring allocates nothing.
    float* straightScratch() const { return _straight.data(); }
    int straightCapacity() const { return kMaxStraight; }

private:
    static constexpr int kMaxStraight = 256;
    static constexpr int kMaxPolys = 512;
    void Place(NavAgent& agent);

public:
    // Puts the agent on the mesh point nearest to `feet`; false when there is none close by.
    bool PlaceAt(NavAgent& agent, const Vec3& feet, bool logFailure);

private:
    NavBakeSettings _settings;
    NavGeometry _geometry;
    NavMeshPtr _mesh;
    int _polygons = 0;
    dtNavMeshQuery* _query = nullptr;
    dtCrowd* _crowd = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    std::vector<NavAgent*> _agents;  // enabled agents, in the order they were enabled
    mutable std::vector<float> _straight;
    mutable std::vector<Vec3> _edges;
    mutable bool _edgesValid = false;
    mutable std::vector<unsigned int> _polys;
};

}  // namespace engine
