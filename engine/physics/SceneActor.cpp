#include "engine/physics/SceneActor.h"

#include <algorithm>

namespace qm {

namespace {

// Bullet keeps a collision margin inside boxes; on small boxes the default 0.04 would round
// them into spheres, so it shrinks with the box.
std::unique_ptr<btCollisionShape> MakeBox(const glm::vec3& size) {
    glm::vec3 half = glm::max(glm::abs(size) * 0.5f, glm::vec3(0.001f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    return box;
}

}  // namespace

const ShapePart* SceneActor::PartAt(int childIndex) const {
    if (parts.empty()) return nullptr;
    if (!compound) return &parts[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return &parts[childIndex];
}

void SceneActor::BuildShape() {
    // Built aside and swapped in at the end: the caller takes the body out of the world first and
    // gives it the new shape right after.
    std::vector<std::unique_ptr<btCollisionShape>> newOwned;
    std::vector<std::unique_ptr<btStridingMeshInterface>> newMeshes;
    layerBits = 0;
    for (const ShapePart& p : parts) layerBits |= 1u << (p.layer & 31);

    auto makeChild = [&newMeshes](const ShapeDesc& d) -> std::unique_ptr<btCollisionShape> {
        switch (d.kind) {
            case ShapeKind::Box:
                return MakeBox(d.size);
            case ShapeKind::Sphere:
                return std::make_unique<btSphereShape>(std::max(d.radius, 0.001f));
            case ShapeKind::Capsule: {
                float r = std::max(d.radius, 0.001f);
                return std::make_unique<btCapsuleShape>(r, std::max(d.height - 2.0f * r, 0.0f));
            }
            case ShapeKind::Mesh: {
                if (!d.mesh || d.mesh->indices.size() < 3) return std::make_unique<btEmptyShape>();
                auto tris = std::make_unique<btTriangleMesh>(true, false);
                const auto& v = d.mesh->vertices;
                const auto& ix = d.mesh->indices;
                for (size_t i = 0; i + 2 < ix.size(); i += 3) {
                    if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) continue;
                    tris->addTriangle(ToBt(v[ix[i]] * d.meshScale + d.center),
                                      ToBt(v[ix[i + 1]] * d.meshScale + d.center),
                                      ToBt(v[ix[i + 2]] * d.meshScale + d.center), false);
                }
                if (tris->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
                auto shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
                newMeshes.push_back(std::move(tris));
                return shape;
            }
        }
        return std::make_unique<btEmptyShape>();
    };

    // A single part at the actor's origin (most of the house) needs no compound. Meshes carry
    // their offset in their vertices and are never children: their hit info names triangles.
    const ShapeDesc& first = parts.empty() ? ShapeDesc{} : parts[0].shape;
    bool single = parts.size() == 1 &&
                  (first.kind == ShapeKind::Mesh ||
                   (first.center == glm::vec3(0.0f) && first.orientation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    compound = !single;
    if (single) {
        shape = makeChild(parts[0].shape);
        ownedShapes = std::move(newOwned);
        meshes = std::move(newMeshes);
        return;
    }
    auto root = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    for (const ShapePart& p : parts) {
        std::unique_ptr<btCollisionShape> child =
            p.shape.kind == ShapeKind::Mesh ? std::make_unique<btEmptyShape>() : makeChild(p.shape);
        btTransform local(ToBt(p.shape.orientation), ToBt(p.shape.center));
        root->addChildShape(local, child.get());
        newOwned.push_back(std::move(child));
    }
    shape = std::move(root);
    ownedShapes = std::move(newOwned);
    meshes = std::move(newMeshes);
}

}  // namespace qm
