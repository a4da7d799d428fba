/*
 * Checks the built-in meshes that PrimitiveMesh::Get returns, as plain geometry with no drawing. A
 * table of shapes and their expected bounds drives the parameterised tests, which look at normals,
 * winding and extents. The other tests search the solid shapes for holes by pairing directed
 * edges, pin the box's vertex and index counts, and turn shape names into enum values and back.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

namespace qm {
namespace {

struct ShapeCase {
    PrimitiveShape shape;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

class PrimitiveMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

using Key = std::tuple<long, long, long>;
// Steps of 0.0001 turn a position into integers that compare exactly, so 0.5 becomes 5000.
// Vertices that share a place but not a normal get the same key, since only the position goes in.
Key Quantize(const glm::vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

TEST_P(PrimitiveMeshShapes, NormalsAreUnitAndWindingFacesOut) {
    const PrimitiveMesh& mesh = PrimitiveMesh::Get(GetParam().shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const auto& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        // Left unnormalised because only the sign of the dot products matters. A triangle without
        // area gives a zero vector and fails the strict comparison.
        glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
        // Faces point the way their vertex normals do, and away from the shape's centre.
        EXPECT_GT(glm::dot(faceNormal, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
        glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // The plane lies in y = 0 through the origin, so its centroids are at right angles to its
        // normals and this dot product would be 0.
        if (GetParam().shape != PrimitiveShape::Plane) {
            EXPECT_GT(glm::dot(faceNormal, centroid), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST_P(PrimitiveMeshShapes, BoundsMatchTheUnitShape) {
    const PrimitiveMesh& mesh = PrimitiveMesh::Get(GetParam().shape);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh.boundsMin[i], GetParam().boundsMin[i], 1e-5f);
        EXPECT_NEAR(mesh.boundsMax[i], GetParam().boundsMax[i], 1e-5f);
    }
}

// Closed surfaces: every edge (by position) is used exactly once in each direction, so there
// are no holes at poles, seams or cap rims.
TEST(PrimitiveMesh, SolidShapesHaveNoOpenEdges) {
    for (auto shape :
         {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
        SCOPED_TRACE(std::string(PrimitiveShapeName(shape)));
        const PrimitiveMesh& mesh = PrimitiveMesh::Get(shape);
        std::map<std::pair<Key, Key>, int> directed;
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                Key from = Quantize(mesh.vertices[mesh.indices[t + e]].position);
                Key to = Quantize(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
                ++directed[{from, to}];
            }
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1);
            // Two neighbours with the same winding run along their shared edge in opposite
            // directions, so a hole shows up as a direction without its partner.
            auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end() && back->second == 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshShapes,
    ::testing::Values(ShapeCase{PrimitiveShape::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{PrimitiveShape::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{PrimitiveShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{PrimitiveShape::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{PrimitiveShape::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}}),
    [](const auto& info) { return std::string(PrimitiveShapeName(info.param.shape)); });

// Faces can't share corners, as each needs its own normal: 6 faces * 4 corners = 24 vertices, and
// 6 faces * 2 triangles * 3 = 36 indices.
TEST(PrimitiveMesh, BoxHasFourCornersPerFace) {
    const PrimitiveMesh& box = PrimitiveMesh::Get(PrimitiveShape::Box);
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
}

TEST(PrimitiveMesh, ShapeNamesRoundTripAndUnknownNamesFail) {
    for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                       PrimitiveShape::Cylinder, PrimitiveShape::Plane})
        EXPECT_EQ(ParsePrimitiveShape(PrimitiveShapeName(shape)), shape);
    EXPECT_FALSE(ParsePrimitiveShape("cube").has_value());
    EXPECT_FALSE(ParsePrimitiveShape("").has_value());
}

}  // namespace
}  // namespace qm
