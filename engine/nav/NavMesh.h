#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

class DebugLines;

// A loaded navigation mesh and its path queries.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Takes Detour tile data (from NavMeshBuilder::Bake or the cache); false when it is not valid.
    bool Load(const std::vector<uint8_t>& data);
    bool Load(const uint8_t* data, size_t size);
    void Clear();
    bool valid() const;
    int polyCount() const;

    // Nearest point on the mesh within `maxDistance` (in each axis) of `p`.
    bool SamplePosition(const glm::vec3& p, float maxDistance, glm::vec3& onMesh) const;
    // Corners of the shortest path; false when no path at all. `complete` is false when the
    // path ends short of `to` (unreachable: it goes as near as it can).
    bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners, bool& complete) const;
    bool IsConnected(const glm::vec3& a, const glm::vec3& b) const;
    // Length of the path between two points; negative when they are not connected.
    float PathLength(const glm::vec3& a, const glm::vec3& b) const;

    // Polygon outlines.
    void DrawDebug(DebugLines& lines) const;

    struct Impl;
    Impl& impl() const { return *p; }

private:
    std::unique_ptr<Impl> p;
};

}  // namespace qm
