#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qm {

// Triangles of a static mesh collider, in the collider's local space.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

// The geometry of one collider as the physics world needs it: sizes already multiplied by the
// object's scale; centre and orientation relative to the actor (a collider on a child object of
// a body sits turned and offset in the body's frame).
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{1.0f};    // box: full extents
    float radius = 0.5f;     // sphere and capsule
    float height = 2.0f;     // capsule: total height along Y, caps included
    std::shared_ptr<const TriangleMesh> mesh;
    glm::vec3 meshScale{1.0f};
};

}  // namespace qm
