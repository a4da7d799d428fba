/*
 * Keeps a shared list of the enabled mesh renderers and works out the world-space box of each
 * one's shape. OnEnable and OnDisable maintain the list, which does not own its entries;
 * WorldBounds reads the transform afresh at each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/render/EnumField.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace qm {

template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 5> values = {{
        {"box", PrimitiveShape::Box},
        {"sphere", PrimitiveShape::Sphere},
        {"capsule", PrimitiveShape::Capsule},
        {"cylinder", PrimitiveShape::Cylinder},
        {"plane", PrimitiveShape::Plane},
    }};
};

namespace {

std::vector<MeshRenderer*>& EnabledRenderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return EnabledRenderers();
}

void MeshRenderer::OnEnable() {
    EnabledRenderers().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(EnabledRenderers(), this);
}

void MeshRenderer::WorldBounds(glm::vec3& boxMin, glm::vec3& boxMax) const {
    const PrimitiveMesh& mesh = PrimitiveMesh::Get(shape);
    const glm::mat4& m = transform().localToWorldMatrix();
    // Centre and half extents through the matrix (the box of the turned box).
    glm::vec3 centre = glm::vec3(m * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
    glm::vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    glm::vec3 extent(0.0f);
    // Each matrix column is a local axis in world space, and its absolute value keeps turned or
    // mirrored axes from cancelling out. A unit box turned 45 degrees about y gets an x extent of
    // 0.354 + 0.354 = 0.707.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(m[axis])) * half[axis];
    boxMin = centre - extent;
    boxMax = centre + extent;
}

QM_COMPONENT(MeshRenderer, r.Field("shape", &MeshRenderer::shape); r.Field("color", &MeshRenderer::color);
             r.Field("emissive", &MeshRenderer::emissive); r.Field("rim", &MeshRenderer::rim))

}  // namespace qm
