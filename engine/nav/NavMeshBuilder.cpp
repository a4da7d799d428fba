/*
 * Turns world-space triangles into Detour tile data by running Recast's stages in order: voxel
 * heightfield, compact field, regions, contours, polygon mesh and detail mesh. Bake checks
 * settings and geometry first, since the stages index and allocate by them, and a step that fails
 * ends the bake with an empty result and a short reason. Hash digests the same geometry and
 * settings together with a format number, so its value can serve as the key of a stored bake.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace qm {

namespace {

// Changing what a bake produces for the same input (this file, Recast itself) must change this.
constexpr uint32_t kBakeFormat = 1;
constexpr unsigned short kWalkableFlag = 1;  // flag 0 would be rejected by every query filter

// Running 64-bit hash in the FNV-1a manner: each byte is XORed in before the multiply, so the
// order of the bytes counts as well as their values.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // Rounds to whole thousandths before hashing, so tiny float differences seldom change the key:
    // 1.2341 and 1.2344 both go in as 1234.
    void Mm(float v) { Int(static_cast<int64_t>(std::llround(static_cast<double>(v) * 1000.0))); }
};

// Takes Recast's free function as a template argument, so every early return in Bake releases the
// stages built so far.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactField =
    std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The empty vector is what callers test for failure; the text is optional, hence the null check.
std::vector<uint8_t> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return {};
}

// Both ends are inclusive; NaN and infinities fail.
bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// The settings are the engine's own, but a bad one would divide by zero or ask for huge grids.
const char* BadSettings(const NavBakeSettings& s) {
    if (!Within(s.cellSize, 0.01f, 10.0f) || !Within(s.cellHeight, 0.01f, 10.0f)) return "bad voxel size";
    if (!Within(s.agentRadius, 0.0f, 10.0f) || !Within(s.agentHeight, 0.0f, 20.0f) ||
        !Within(s.agentMaxClimb, 0.0f, 20.0f) || !Within(s.agentMaxSlope, 0.0f, 90.0f))
        return "bad agent size";
    for (float v : {s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        if (!Within(v, 0.0f, 1000.0f)) return "bad mesh detail setting";
    return nullptr;
}

}  // namespace

uint64_t NavMeshBuilder::Hash(const NavGeometry& g, const NavBakeSettings& s) {
    Fnv f;
    // Goes in first, so raising the format number changes the keys and bakes stored under the old
    // ones are no longer looked up.
    f.Int(kBakeFormat);
    for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        f.Mm(v);
    // Hashing each count before its items marks where the vertices end and the indices begin.
    f.Int(static_cast<int64_t>(g.vertices.size()));
    for (const glm::vec3& v : g.vertices) {
        f.Mm(v.x);
        f.Mm(v.y);
        f.Mm(v.z);
    }
    f.Int(static_cast<int64_t>(g.indices.size()));
    // Indices are hashed raw and in order, so the same triangles listed in another order get
    // another key.
    f.Bytes(g.indices.data(), g.indices.size() * sizeof(uint32_t));
    return f.h;
}

std::vector<uint8_t> NavMeshBuilder::Bake(const NavGeometry& g, const NavBakeSettings& s,
                                          std::string* error) {
    if (g.empty() || g.vertices.empty()) return Fail(error, "no geometry");
    if (const char* bad = BadSettings(s)) return Fail(error, bad);
    // Recast takes its counts as int, so larger sizes must be refused before the casts below.
    if (g.vertices.size() > static_cast<size_t>(INT32_MAX) ||
        g.indices.size() / 3 > static_cast<size_t>(INT32_MAX))
        return Fail(error, "too many triangles");
    for (const glm::vec3& v : g.vertices)
        for (int i = 0; i < 3; ++i)
            if (!Within(v[i], -kMaxCoordinate, kMaxCoordinate))
                return Fail(error, "a vertex lies beyond " +
                                       std::to_string(static_cast<int>(kMaxCoordinate)) +
                                       " m or is not a number");
    for (uint32_t i : g.indices)
        if (i >= g.vertices.size()) return Fail(error, "a triangle names a vertex that does not exist");
    // Reads the vertex array as one flat x, y, z list, which relies on glm::vec3 being three
    // packed floats.
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size());
    // Whole triangles only: 8 indices give 2 triangles, and the last 2 indices are not copied.
    const int ntris = static_cast<int>(g.indices.size() / 3);
    std::vector<int> tris(g.indices.begin(), g.indices.begin() + ntris * 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never lets the agent
    // through where its real size would not fit. With 0.2 m cell height, 1.9 m of height is 9.5
    // cells and becomes 10, while 0.5 m of climb is 2.5 cells and becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Given in metres, wanted in cells: 12 m at 0.25 m cells is 48.
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is the side of a square in cells while Recast wants an area: 8 becomes 64 cells,
    // and a merge size of 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Six is the most vertices per polygon that Detour accepts.
    cfg.maxVertsPerPoly = 6;
    // The sample distance is counted in cells, so 6 at 0.1 m cells samples every 0.6 m; below 0.9
    // the extra height sampling is switched off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Sizes in doubles: with far-off vertices the cell counts overflow an int.
    const double columns = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs) + 1.0;
    const double rows = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs) + 1.0;
    const double layers = std::ceil((static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch);
    // The product is limited, not each side, so a long narrow level can pass. A 400 m square at
    // 0.1 m cells is 4001 x 4001, about 16.0 million columns against a limit of about 16.8
    // million.
    if (columns * rows > static_cast<double>(kMaxGridColumns))
        return Fail(error, "geometry of " + std::to_string(static_cast<long long>(columns * cfg.cs)) + " x " +
                               std::to_string(static_cast<long long>(rows * cfg.cs)) +
                               " m is too large to bake");
    if (layers > kMaxSpanCells)
        return Fail(error, "geometry " + std::to_string(static_cast<long long>(layers * cfg.ch)) +
                               " m high is too tall to bake");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "heightfield");
    // Area 0 means not walkable. Marking changes only triangles within the slope limit, so steeper
    // ones keep 0 but are still rasterized and block the way.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return Fail(error, "rasterize");
    // Must run before the ledge filter: it makes low obstacles walkable again and would undo what
    // that filter cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactField chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(error, "compact heightfield");
    // The later stages read only the compact field, so the large heightfield is freed early to
    // keep peak memory down.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so a path for its
    // centre leaves room for its body.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, "erode");
    // Watershed regions: the best polygons for indoor floors (layers would take seconds).
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail(error, "distance field");
    // Needs the distance field built just before. The border is 0 because a single tile has no
    // neighbours to match up with.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail(error, "regions");

    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail(error, "contours");
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail(error, "poly mesh");
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail(error, "detail mesh");
    // Caught here to give a clear reason, since Detour would refuse a mesh without polygons
    // anyway.
    if (pmesh->npolys == 0) return Fail(error, "nothing walkable");

    // Recast leaves the flags for the caller to fill; queries skip polygons whose flags share no
    // bit with their filter.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts in cfg. The vertices stay in cells, and
    // bmin, cs and ch let Detour turn them into world positions.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets box searches skip most polygons instead of testing each one.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail(error, "detour data");
    // The buffer comes from Detour's allocator, so it is copied out and handed back with dtFree,
    // not delete.
    std::vector<uint8_t> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace qm
