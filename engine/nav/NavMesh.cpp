/*
 * Wraps one Detour mesh and the query object that searches it. Until a Load succeeds, and after a
 * Clear or a failed Load, both pointers are null and the queries report no result. FindPath snaps
 * both ends to polygons, searches a corridor of polygons between them and pulls it straight into
 * corners; PathLength and IsConnected build on that. The const queries share the query object's
 * search nodes, so one NavMesh must not be queried from several threads at once.
 */
#include "engine/nav/NavMesh.h"

#include <cstring>

#include <DetourAlloc.h>

#include "engine/nav/NavMeshImpl.h"
#include "engine/physics/DebugDraw.h"

namespace qm {

namespace {
// Bounds both the corridor and the corner list. A corridor cut off here does not end at the goal
// polygon, so FindPath reports it as incomplete.
constexpr int kMaxPolys = 512;
constexpr int kQueryNodes = 4096;
// Points given for path ends may float above the floor (an object's pivot) or sit a storey's
// half height off: search this far for their polygon.
const glm::vec3 kEndExtents(1.0f, 2.0f, 1.0f);
}  // namespace

NavMesh::Impl::Impl() {
    // A polygon passes when it has at least one flag bit set; one baked with flags 0 is ignored by
    // the queries.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
}

NavMesh::Impl::~Impl() { Reset(); }

void NavMesh::Impl::Reset() {
    // The query refers to the mesh, so it goes first. Detour's free functions accept null, which
    // lets this run on an empty or half-loaded object.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
}

dtPolyRef NavMesh::Impl::Nearest(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3* onMesh) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon in the box still counts as success in Detour and leaves ref 0, so both
    // are tested.
    if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || !ref) return 0;
    if (onMesh) *onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return ref;
}

NavMesh::NavMesh() : p(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::Load(const std::vector<uint8_t>& data) { return Load(data.data(), data.size()); }

bool NavMesh::Load(const uint8_t* data, size_t size) {
    p->Reset();
    if (!data || size == 0) return false;
    // Detour owns and frees the tile data: give it its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data, size);
    p->mesh = dtAllocNavMesh();
    if (!p->mesh || dtStatusFailed(p->mesh->init(copy, static_cast<int>(size), DT_TILE_FREE_DATA))) {
        dtFree(copy);  // a mesh that refused the data does not own it
        p->Reset();
        return false;
    }
    p->query = dtAllocNavMeshQuery();
    // By now the mesh owns the data copy, so Reset alone releases everything.
    if (!p->query || dtStatusFailed(p->query->init(p->mesh, kQueryNodes))) {
        p->Reset();
        return false;
    }
    return true;
}

void NavMesh::Clear() { p->Reset(); }

bool NavMesh::valid() const { return p->mesh != nullptr; }

int NavMesh::polyCount() const {
    if (!p->mesh) return 0;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(p->mesh)->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMesh::SamplePosition(const glm::vec3& at, float maxDistance, glm::vec3& onMesh) const {
    glm::vec3 found;
    // The distance is the half size of a box, not a radius: with 1, a point offset by 0.9 on each
    // axis, about 1.56 away, can still be found. On failure onMesh is unchanged.
    if (!p->Nearest(at, glm::vec3(maxDistance), &found)) return false;
    onMesh = found;
    return true;
}

bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                       bool& complete) const {
    corners.clear();
    complete = false;
    glm::vec3 a, b;
    dtPolyRef startRef = p->Nearest(from, kEndExtents, &a);
    dtPolyRef endRef = p->Nearest(to, kEndExtents, &b);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    dtStatus st = p->query->findPath(startRef, endRef, &a.x, &b.x, &p->filter, polys, &npolys, kMaxPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // An unreachable goal is no failure for findPath: it returns the corridor to the polygon
    // nearest the goal, so the last polygon tells the cases apart.
    complete = polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    glm::vec3 end = b;
    // The corridor does not reach b, so the path must end at the point of its last polygon closest
    // to b.
    if (!complete) p->query->closestPointOnPoly(polys[npolys - 1], &b.x, &end.x, nullptr);
    float straight[kMaxPolys * 3];
    int ncorners = 0;
    if (dtStatusFailed(p->query->findStraightPath(&a.x, &end.x, polys, npolys, straight, nullptr, nullptr, &ncorners,
                                                  kMaxPolys)))
        return false;
    for (int i = 0; i < ncorners; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return true;
}

bool NavMesh::IsConnected(const glm::vec3& a, const glm::vec3& b) const { return PathLength(a, b) >= 0.0f; }

float NavMesh::PathLength(const glm::vec3& a, const glm::vec3& b) const {
    std::vector<glm::vec3> corners;
    bool complete = false;
    // Partial paths count as unconnected. Two ends snapped to the same point give length 0, which
    // IsConnected still accepts.
    if (!FindPath(a, b, corners, complete) || !complete) return -1.0f;
    float len = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) len += glm::length(corners[i] - corners[i - 1]);
    return len;
}

void NavMesh::DrawDebug(DebugLines& lines) const {
    if (!p->mesh) return;
    const dtNavMesh* mesh = p->mesh;
    const glm::vec4 colour(0.1f, 0.8f, 0.9f, 1.0f);
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* va = &tile->verts[poly.verts[j] * 3];
                // The modulo closes the outline: with 4 vertices, j = 3 joins vertex 3 to vertex
                // 0.
                const float* vb = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                lines.Add({va[0], va[1] + 0.02f, va[2]}, {vb[0], vb[1] + 0.02f, vb[2]}, colour);
            }
        }
    }
}

}  // namespace qm
