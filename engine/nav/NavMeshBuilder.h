#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

// How the navigation mesh is baked: the agent it is made for and the voxel sizes. Metres, degrees.
struct NavBakeSettings {
    float cellSize = 0.1f;      // horizontal voxel size
    float cellHeight = 0.05f;   // vertical voxel size
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;   // doorways need this plus a cell height of clearance
    float agentMaxClimb = 0.35f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 8.0f;   // cells; smaller islands are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

// World-space triangles the mesh is baked from (the house's static colliders).
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    bool empty() const { return indices.size() < 3; }
};

// Bakes a single-tile Detour navigation mesh with Recast. Slow (a house takes a fifth of a
// second), so the result is kept in a cache keyed by Hash.
class NavMeshBuilder {
public:
    // Limits on what a bake takes, checked before Recast sees the input: a heightfield is
    // width x depth columns of spans, so a huge floor or one far-off vertex would ask for
    // terabytes, and Recast trusts every index and coordinate it is given.
    static constexpr long long kMaxGridColumns = 4096LL * 4096LL;  // 410 m square at 0.1 m cells
    static constexpr float kMaxCoordinate = 100000.0f;             // metres from the origin
    static constexpr int kMaxSpanCells = 8191;                     // Recast's span height limit
    // Identifies geometry and settings: equal inputs (to the millimetre) give equal hashes.
    static uint64_t Hash(const NavGeometry& geometry, const NavBakeSettings& settings);
    // Detour tile data ready for NavMesh::Load; empty (and `error` set) when nothing is walkable.
    static std::vector<uint8_t> Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                     std::string* error = nullptr);
};

}  // namespace qm
