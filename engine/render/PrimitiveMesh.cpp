/*
 * Generates the vertex and index buffers of the unit shapes and translates shapes to and from
 * their scene names. Build picks a recipe per shape: flat faces go in as quads or discs, round
 * ones as a profile swept about Y. All of them end in Triangle, which settles the winding from the
 * vertex normals, so vertices must be added before the triangles that use them. Get builds the
 * whole set on its first call and then hands out references to the kept meshes.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace qm {

namespace {

constexpr int RoundSegments = 24;  // around the Y axis
constexpr int SphereRings = 16;    // pole to pole
constexpr int CapRings = 8;        // pole to equator of a capsule end

// Indexed by the PrimitiveShape value, so the order must follow the enum; the array's size also
// sets how many meshes Get builds.
constexpr std::array<std::string_view, 5> ShapeNames = {"box", "sphere", "capsule", "cylinder", "plane"};

// Appends to a mesh it only refers to, so the mesh must outlive the builder.
class MeshBuilder {
public:
    explicit MeshBuilder(PrimitiveMesh& mesh) : mesh(mesh) {}

    // Returns the new vertex's index. 16 bits are ample: the largest mesh here, the capsule, has
    // 18 rings of 24, or 432 vertices. The normal may have any length but zero.
    uint16_t Vertex(glm::vec3 p, glm::vec3 n) {
        mesh.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(mesh.vertices.size() - 1);
    }

    // Adds the triangle wound outwards (see PrimitiveMesh); drops degenerate ones (poles).
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = mesh.vertices;
        glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // The cross product's length is twice the area, so this drops triangles below about 5e-7,
        // such as the half of a pole quad whose two corners fall together.
        if (glm::dot(n, n) < 1e-12f) return;
        // The summed corner normals stand for the outward side, so callers may pass corners in
        // either rotation.
        glm::vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // The corners must follow one another around the edge, since the split runs along the diagonal
    // from a to c.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A surface of revolution about Y: profile points (radius, height) with their normals
    // (radial, vertical), joined ring to ring.
    void Revolve(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals) {
        uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
        for (size_t i = 0; i < profile.size(); ++i)
            for (int s = 0; s < RoundSegments; ++s) {
                float a = glm::two_pi<float>() * s / RoundSegments;
                glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
                Vertex(dir * profile[i].x + glm::vec3(0, profile[i].y, 0),
                       dir * normals[i].x + glm::vec3(0, normals[i].y, 0));
            }
        for (size_t i = 0; i + 1 < profile.size(); ++i)
            for (int s = 0; s < RoundSegments; ++s) {
                // The last segment joins back to segment 0, so the seam shares its vertices and
                // needs no duplicate column.
                int s1 = (s + 1) % RoundSegments;
                auto at = [&](size_t ring, int seg) {
                    return static_cast<uint16_t>(first + ring * RoundSegments + seg);
                };
                Quad(at(i, s), at(i, s1), at(i + 1, s1), at(i + 1, s));
            }
    }

    // A flat disc of radius r at height y facing +Y (up) or -Y.
    void Disc(float r, float y, bool up) {
        glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
        uint16_t centre = Vertex({0, y, 0}, n);
        uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
        for (int s = 0; s < RoundSegments; ++s) {
            float a = glm::two_pi<float>() * s / RoundSegments;
            // The rim gets vertices of its own rather than sharing the side's, so the cylinder's
            // edge keeps separate normals and shades sharp.
            Vertex({std::sin(a) * r, y, std::cos(a) * r}, n);
        }
        for (int s = 0; s < RoundSegments; ++s)
            Triangle(centre, static_cast<uint16_t>(first + s),
                     static_cast<uint16_t>(first + (s + 1) % RoundSegments));
    }

private:
    PrimitiveMesh& mesh;
};

// Quarter-circle arc of radius 0.5 from angle a0 to a1 (radians from the equator), centred at
// height cy, appended to the profile.
void Arc(std::vector<glm::vec2>& profile, std::vector<glm::vec2>& normals, float cy, float a0, float a1,
         int steps) {
    // Both ends are included, giving steps + 1 points. The unit direction from the arc's centre is
    // also the surface normal there.
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * i / steps;
        glm::vec2 n(std::cos(a), std::sin(a));
        profile.push_back({0.5f * n.x, cy + 0.5f * n.y});
        normals.push_back(n);
    }
}

void BuildBox(MeshBuilder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // n picks the face, and u and v are half edges along the other two axes. Each face has
            // its own four vertices, 24 in all, so normals stay flat.
            glm::vec3 n(0.0f);
            n[axis] = side;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            glm::vec3 c = n * 0.5f;
            // The compiler may run the four Vertex calls in any order, but each returns its own
            // index, so the corners still reach Quad in sequence. Opposite faces are listed in the
            // same rotation, and Triangle flips one of them.
            b.Quad(b.Vertex(c - u - v, n), b.Vertex(c + u - v, n), b.Vertex(c + u + v, n),
                   b.Vertex(c - u + v, n));
        }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
    PrimitiveMesh mesh;
    MeshBuilder b(mesh);
    std::vector<glm::vec2> profile, normals;
    const float halfPi = glm::half_pi<float>();
    switch (shape) {
        case PrimitiveShape::Box:
            BuildBox(b);
            break;
        case PrimitiveShape::Sphere:
            Arc(profile, normals, 0.0f, -halfPi, halfPi, SphereRings);
            b.Revolve(profile, normals);
            break;
        case PrimitiveShape::Capsule:
            // The lower arc ends at (0.5, -0.5) and the upper one starts at (0.5, 0.5), so the
            // band Revolve puts between them is the straight side. The ends then reach y = -1 and
            // y = 1.
            Arc(profile, normals, -0.5f, -halfPi, 0.0f, CapRings);
            Arc(profile, normals, 0.5f, 0.0f, halfPi, CapRings);
            b.Revolve(profile, normals);
            break;
        case PrimitiveShape::Cylinder:
            b.Revolve({{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}});
            b.Disc(0.5f, 1.0f, true);
            b.Disc(0.5f, -1.0f, false);
            break;
        case PrimitiveShape::Plane: {
            glm::vec3 n(0, 1, 0);
            b.Quad(b.Vertex({-5, 0, -5}, n), b.Vertex({5, 0, -5}, n), b.Vertex({5, 0, 5}, n),
                   b.Vertex({-5, 0, 5}, n));
            break;
        }
    }
    // front() needs at least one vertex, so a new shape must add its geometry in the switch above.
    mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
    for (const auto& v : mesh.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
    return mesh;
}

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveShape shape) {
    // A static local is initialised once, even when several threads make the first call together.
    static const std::array<PrimitiveMesh, ShapeNames.size()> meshes = [] {
        std::array<PrimitiveMesh, ShapeNames.size()> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = Build(static_cast<PrimitiveShape>(i));
        return all;
    }();
    return meshes[static_cast<size_t>(shape)];
}

std::string_view PrimitiveShapeName(PrimitiveShape shape) {
    return ShapeNames[static_cast<size_t>(shape)];
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name) {
    for (size_t i = 0; i < ShapeNames.size(); ++i)
        if (ShapeNames[i] == name) return static_cast<PrimitiveShape>(i);
    return std::nullopt;
}

}  // namespace qm
