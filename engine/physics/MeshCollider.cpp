/*
 * Keeps a shared triangle mesh and offers it as a collider shape; loose arrays are wrapped into a
 * new mesh first.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace qm {

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    triangles = std::move(mesh);
    // Does nothing while unregistered, so a mesh can be set before the collider is enabled.
    Refresh();
}

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    SetMesh(std::move(m));
}

ShapeDesc MeshCollider::LocalShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.center = center;
    d.mesh = triangles;
    return d;
}

}  // namespace qm

using qm::MeshCollider;
QM_COMPONENT(MeshCollider, r.Field<glm::vec3>("center", &MeshCollider::center).Field<bool>("isTrigger", &MeshCollider::isTrigger));
