/*
 * Turns world-space triangles and box volumes into a one-tile Detour mesh. Bake converts the
 * settings from metres to cells, checks the grid size, then runs the Recast stages in a fixed
 * order: height field, filled boxes, filters, compact field, regions, contours, polygons and
 * detail heights. Each stage reads what an earlier one built, and a stage that fails ends the bake
 * with null and a message in `error`. The Recast buffers are freed when Bake returns, while the
 * finished tile data passes to the returned mesh.
 */
#include "engine/nav/NavMeshBaker.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

// The mesh comes from Detour's allocator, so a plain delete would not match it. Freeing it also
// frees the tile data, which Bake adds with DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {
// Recast reports its own failures through the context: pass them to the log.
class BakeContext final : public rcContext {
public:
    // Recast hands messages to doLog only while logging is enabled; the true switches it on.
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        // Progress messages match neither case and are dropped.
        if (category == RC_LOG_ERROR)
            Log::Error("nav bake: {}", msg);
        else if (category == RC_LOG_WARNING)
            Log::Warn("nav bake: {}", msg);
    }
};

// Recast's buffers, freed whichever stage the bake stops at.
template <typename T, T* (*Alloc)(), void (*Free)(T*)>
struct Owned {
    // Null when the allocation failed, so Bake tests p before it first uses a buffer.
    T* p = Alloc();
    Owned() = default;
    // A copy would free the same buffer twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { Free(p); }
};
using Heightfield = Owned<rcHeightfield, rcAllocHeightfield, rcFreeHeightField>;
using Compact = Owned<rcCompactHeightfield, rcAllocCompactHeightfield, rcFreeCompactHeightfield>;
using Contours = Owned<rcContourSet, rcAllocContourSet, rcFreeContourSet>;
using PolyMesh = Owned<rcPolyMesh, rcAllocPolyMesh, rcFreePolyMesh>;
using DetailMesh = Owned<rcPolyMeshDetail, rcAllocPolyMeshDetail, rcFreePolyMeshDetail>;

// A Detour filter rejects a polygon whose flags share no bit with its include flags, so a polygon
// left at 0 cannot be walked on.
constexpr unsigned short kWalkableFlag = 1;

// Recast rasterises surfaces: fill every box from its bottom to its top, so that only its top
// face is left to walk on.
void FillSolids(rcContext& ctx, const NavGeometry& geometry, const rcConfig& cfg, rcHeightfield& hf) {
    for (const NavGeometry::Solid& s : geometry.solids()) {
        // The box's world bounds give the columns to visit, cut to the grid because rcAddSpan does
        // not check x and z. With cells of 0.25 m from 0, a box from 1 to 2 gives columns 4 to 8;
        // Span then decides at each column's centre, 2.125 for the last.
        const int x0 = std::max(0, static_cast<int>(std::floor((s.min.x - cfg.bmin[0]) / cfg.cs)));
        const int x1 =
            std::min(cfg.width - 1, static_cast<int>(std::floor((s.max.x - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((s.min.z - cfg.bmin[2]) / cfg.cs)));
        const int z1 =
            std::min(cfg.height - 1, static_cast<int>(std::floor((s.max.z - cfg.bmin[2]) / cfg.cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                float bottom, top;
                const float wx = cfg.bmin[0] + (x + 0.5f) * cfg.cs, wz = cfg.bmin[2] + (z + 0.5f) * cfg.cs;
                if (!NavGeometry::Span(s, wx, wz, bottom, top)) continue;
                // Rounded outwards so the span covers the whole height: with layers of 0.2 m, 0.5
                // to 1.1 above the grid's floor becomes layers 2 to 6. The clamp keeps both ends
                // within what a Recast span can store.
                const int lo = std::clamp(static_cast<int>(std::floor((bottom - cfg.bmin[1]) / cfg.ch)), 0,
                                          RC_SPAN_MAX_HEIGHT);
                const int hi = std::clamp(static_cast<int>(std::ceil((top - cfg.bmin[1]) / cfg.ch)), 0,
                                          RC_SPAN_MAX_HEIGHT);
                // Recast merges overlapping spans and keeps the higher area when their tops lie
                // within walkableClimb. The null area therefore leaves the box's walkable top as
                // it is, while a floor deeper inside is swallowed.
                if (hi > lo)
                    rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(lo),
                              static_cast<unsigned short>(hi), RC_NULL_AREA, cfg.walkableClimb);
            }
        }
    }
}
}  // namespace

NavMeshPtr NavMeshBaker::Bake(const NavGeometry& geometry, const NavBakeSettings& s, std::string& error,
                              int* polygons) {
    // Set first, so that a bake that fails reports 0 polygons.
    if (polygons) *polygons = 0;
    // rcCalcBounds starts from the first vertex, so it needs at least one.
    if (geometry.triangleCount() == 0) {
        error = "no static colliders to bake";
        return nullptr;
    }
    BakeContext ctx;
    const float* verts = geometry.vertices().data();
    const int nverts = geometry.vertexCount();
    const int* tris = geometry.triangles().data();
    const int ntris = geometry.triangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounded against the walker: more headroom, a lower step, a wider margin. With ch 0.2 and cs
    // 0.25, a height of 1.7 needs 9 layers, a climb of 0.5 allows 2, and a radius of 0.3 takes 2
    // cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: with cells of 0.25 m, 2 square metres are 32 cells, and the 20
    // of the merge limit are 320.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // The most vertices Detour takes per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Recast puts a surface on the cell top above it, and the detail mesh one cell higher still.
    // Lining the grid up so that heights on whole cells fall mid-cell makes that lift exactly
    // 1.5 cells for them (at most 2 for others); it is taken off again below.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - 0.5f * cfg.ch;
    // Room above the highest surface for the walker to stand on it.
    cfg.bmax[1] += s.agentHeight;
    // Geometry with no width (a lone vertical triangle) still gets a grid of one cell: Recast
    // writes outside one of none.
    cfg.bmax[0] = std::max(cfg.bmax[0], cfg.bmin[0] + cfg.cs);
    cfg.bmax[2] = std::max(cfg.bmax[2], cfg.bmin[2] + cfg.cs);
    // The grid is allocated whole: a level far larger than a house (or two objects far apart)
    // would take gigabytes and minutes. Refuse it with the numbers.
    const double across = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
    const double along = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
    const double up = std::ceil((static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch);
    // Written as a negated <= so that a NaN extent is refused too.
    if (!(across * along <= static_cast<double>(limits::NAV_CELLS)) ||
        !(up <= static_cast<double>(limits::NAV_HEIGHT_CELLS))) {
        error = fmt::format(
            "the level spans {:.0f} x {:.0f} x {:.0f} m: {:.0f} x {:.0f} cells of {} m and {:.0f} layers, "
            "more than the {} "
            "cells and {} layers a bake may use",
            cfg.bmax[0] - cfg.bmin[0], cfg.bmax[1] - cfg.bmin[1], cfg.bmax[2] - cfg.bmin[2], across, along,
            cfg.cs, up, limits::NAV_CELLS, limits::NAV_HEIGHT_CELLS);
        return nullptr;
    }
    // Recast rounds to the nearest cell, so the counts do not exceed the ceilings checked above.
    // cfg.height is the number of cells along z, not upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Heightfield solid;
    if (!solid.p ||
        !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return nullptr;
    }
    // rcMarkWalkableTriangles only sets walkable areas; the rest must start at zero.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid.p, cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return nullptr;
    }
    // Has to come before the filters and the compact field, which judge the gaps between spans: an
    // unfilled box would still offer its inside as room.
    FillSolids(ctx, geometry, cfg, *solid.p);
    // Runs first because it can make spans walkable, such as a low kerb beside a floor; the two
    // filters after it only take walkability away, at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    Compact chf;
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p)) {
        error = "could not build the compact height field";
        return nullptr;
    }
    // Erosion pulls the area back from walls by the agent's radius, so the agent's centre may use
    // the whole mesh. It must precede the distance field, from which the regions are grown. The
    // border is 0 because a single tile has no neighbours.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
        !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the walkable regions";
        return nullptr;
    }
    Contours cset;
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) {
        error = "could not trace the region contours";
        return nullptr;
    }
    PolyMesh pmesh;
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) {
        error = "could not build the polygon mesh";
        return nullptr;
    }
    // Takes its heights from the compact field, which must therefore still be alive here.
    DetailMesh dmesh;
    if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *dmesh.p)) {
        error = "could not build the detail mesh";
        return nullptr;
    }
    // NavMeshSystem::Bake compares this text to choose between a warning and an error.
    if (pmesh.p->npolys == 0) {
        error = NOTHING_WALKABLE;
        return nullptr;
    }
    // With ch 0.2 and the lowest point at 0, the grid starts at -0.1. A floor at 1.0 lies 5.5
    // layers up, is stored as layer 6 (1.1) and reaches the detail mesh at 1.3; taking off 0.3
    // gives 1.0 again.
    for (int i = 0; i < dmesh.p->nverts; ++i) dmesh.p->verts[i * 3 + 1] -= 1.5f * cfg.ch;
    for (int i = 0; i < pmesh.p->npolys; ++i)
        pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // In metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    // The polygon vertices are layer numbers, so their lift is taken off through the origin. They
    // lack the detail mesh's extra cell: layer 6 from -0.2 is 1.0, hence half a cell here.
    params.bmin[1] -= 0.5f * cfg.ch;
    params.bmax[1] -= 0.5f * cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not create the navigation data (too many vertices for one tile?)";
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // On success the tile owns data and frees it with the mesh. On failure it still belongs to
    // this function.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not initialise the navigation mesh";
        return nullptr;
    }
    if (polygons) *polygons = pmesh.p->npolys;
    return mesh;
}

}  // namespace engine
