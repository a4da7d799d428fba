#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

// The unit shapes a MeshRenderer draws; an object's scale sizes them.
//  Box       1 x 1 x 1, centred
//  Sphere    diameter 1, centred
//  Capsule   height 2 (end to end), diameter 1, along Y, centred
//  Cylinder  height 2, diameter 1, along Y, centred, with flat caps
//  Plane     10 x 10 on XZ, facing +Y, centred, one-sided
enum class PrimitiveShape : uint8_t { Box, Sphere, Capsule, Cylinder, Plane };

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// CPU vertex and index buffers of a primitive shape, with unit normals. Triangles are wound so
// that cross(b - a, c - a) points out of the surface; in the game's left-handed space that is
// clockwise as seen from outside.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    static PrimitiveMesh Build(PrimitiveShape shape);
    // Built once per shape and kept.
    static const PrimitiveMesh& Get(PrimitiveShape shape);
};

// Scene-file names: "box", "sphere", "capsule", "cylinder", "plane".
std::string_view PrimitiveShapeName(PrimitiveShape shape);
std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name);

}  // namespace qm
