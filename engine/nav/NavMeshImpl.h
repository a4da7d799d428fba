#pragma once

// Internal to the navigation service: the Detour side of NavMesh.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace qm {

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    Impl();
    ~Impl();
    void Reset();
    // Nearest polygon to p within half extents; 0 when none.
    dtPolyRef Nearest(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3* onMesh) const;
};

}  // namespace qm
