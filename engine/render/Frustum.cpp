#include "engine/render/Frustum.h"

namespace qm {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the clip-volume planes (Gribb and Hartmann).
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
              row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
}

bool Frustum::IntersectsSphere(const glm::vec3& centre, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

bool Frustum::IntersectsBox(const glm::vec3& boxMin, const glm::vec3& boxMax) const {
    for (const auto& p : planes) {
        // The box corner farthest along the plane's inward normal.
        glm::vec3 far(p.x >= 0 ? boxMax.x : boxMin.x, p.y >= 0 ? boxMax.y : boxMin.y,
                      p.z >= 0 ? boxMax.z : boxMin.z);
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace qm
