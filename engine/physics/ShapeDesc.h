#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

// Triangles of a static mesh collider, in the collider's local space.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

// The geometry of one collider as the physics world needs it: sizes already multiplied by the
// object's scale, the centre offset in the object's (unscaled) frame.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};    // box: full extents
    float radius = 0.5f;     // sphere and capsule
    float height = 2.0f;     // capsule: total height along Y, caps included
    std::shared_ptr<const TriangleMesh> mesh;
    glm::vec3 meshScale{1.0f};
};

}  // namespace qm
