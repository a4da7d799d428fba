#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace qm {

// A static triangle mesh (floors and walls of odd shape). On a rigid body it is left out of the
// body's shapes, as a moving concave mesh cannot collide reliably.
class MeshCollider : public Collider {
public:
    // Triangles in the object's frame; call Refresh after replacing them at run time.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    void SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::shared_ptr<const TriangleMesh>& mesh() const { return triangles; }
    ShapeDesc LocalShape() const override;

private:
    std::shared_ptr<const TriangleMesh> triangles;
};

}  // namespace qm
