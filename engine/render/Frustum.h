#pragma once

#include <array>

#include <glm/glm.hpp>

namespace qm {

// The six planes of a camera's view volume, for culling objects and lights.
class Frustum {
public:
    // Planes of a view-projection matrix whose clip volume is -w..w on every axis (GL).
    explicit Frustum(const glm::mat4& viewProjection);

    bool IntersectsSphere(const glm::vec3& centre, float radius) const;
    // Axis-aligned box in world space; conservative (may say yes for a box just outside a corner).
    bool IntersectsBox(const glm::vec3& boxMin, const glm::vec3& boxMax) const;

private:
    std::array<glm::vec4, 6> planes;  // xyz unit normal pointing inside, w distance
};

}  // namespace qm
