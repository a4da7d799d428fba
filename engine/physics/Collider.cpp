/*
 * Ties a collider's life to the physics world and turns its shape into triangles for the
 * navigation bake. Enabling, disabling, refreshing and destroying are passed on to the world,
 * which keeps its bookkeeping in the collider's `state`; without a world these calls do nothing.
 * The triangle path reads LocalShape directly, so it needs no registration.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Runtime.h"

namespace qm {

namespace {

PhysicsWorld* World() { return Runtime::Exists() ? Runtime::Get().GetSystem<PhysicsWorld>() : nullptr; }

// Corners of an axis-aligned box, bit 0: +x, bit 1: +y, bit 2: +z.
glm::vec3 Corner(const glm::vec3& lo, const glm::vec3& hi, int bits) {
    return {bits & 1 ? hi.x : lo.x, bits & 2 ? hi.y : lo.y, bits & 4 ? hi.z : lo.z};
}

void AppendBox(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& toWorld, std::vector<glm::vec3>& v,
               std::vector<uint32_t>& idx) {
    struct Face {
        int a, b, c, d;
        glm::vec3 out;
    };
    // The four corners run around the face, so p[0] and p[2] are a diagonal. Swapping p[1] and
    // p[3] reverses the winding yet keeps that diagonal: 0, 2, 6, 4 has a normal towards +x,
    // against its outward -x, and becomes 0, 4, 6, 2.
    static const Face faces[] = {{0, 2, 6, 4, {-1, 0, 0}}, {1, 5, 7, 3, {1, 0, 0}}, {0, 4, 5, 1, {0, -1, 0}},
                                 {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 6, 7, 5, {0, 0, 1}}};
    for (const Face& f : faces) {
        glm::vec3 p[4] = {Corner(lo, hi, f.a), Corner(lo, hi, f.b), Corner(lo, hi, f.c), Corner(lo, hi, f.d)};
        // Outward-facing winding (walkable tops must face up for the navigation bake).
        if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), f.out) < 0.0f) std::swap(p[1], p[3]);
        auto base = static_cast<uint32_t>(v.size());
        for (const glm::vec3& q : p) v.push_back(glm::vec3(toWorld * glm::vec4(q, 1.0f)));
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
    }
}

}  // namespace

Collider::~Collider() {
    // Also when disabled (destroying disables first): the world's id table must let go of it.
    if (state.id == 0) return;
    if (PhysicsWorld* w = World()) w->ForgetCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = World()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!state.registered) return;
    if (PhysicsWorld* w = World()) w->RemoveCollider(*this);
}

void Collider::Refresh() {
    if (!state.registered) return;
    if (PhysicsWorld* w = World()) w->RefreshCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A registered collider answers from the world's record, which may be null. Otherwise the
    // search starts at its own object and goes up to the nearest active, enabled body.
    if (state.registered) return state.body;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    ShapeDesc d = LocalShape();
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    switch (d.kind) {
        case ShapeKind::Box:
            AppendBox(d.center - d.size * 0.5f, d.center + d.size * 0.5f, toWorld, vertices, indices);
            break;
        case ShapeKind::Sphere:
            AppendBox(d.center - glm::vec3(d.radius), d.center + glm::vec3(d.radius), toWorld, vertices, indices);
            break;
        case ShapeKind::Capsule: {
            // A capsule is at least as tall as its two caps: radius 0.5 with height 0.6 gives a
            // half height of 0.5, not 0.3.
            glm::vec3 half(d.radius, std::max(d.height * 0.5f, d.radius), d.radius);
            AppendBox(d.center - half, d.center + half, toWorld, vertices, indices);
            break;
        }
        case ShapeKind::Mesh: {
            if (!d.mesh) break;
            // Mesh indices count from the mesh's own first vertex, so they are shifted past what
            // the list already holds: index 2 after 8 vertices becomes 10.
            auto base = static_cast<uint32_t>(vertices.size());
            for (const glm::vec3& p : d.mesh->vertices)
                vertices.push_back(glm::vec3(toWorld * glm::vec4(p + d.center, 1.0f)));
            for (uint32_t i : d.mesh->indices)
                if (i < d.mesh->vertices.size()) indices.push_back(base + i);
            indices.resize(indices.size() - (indices.size() % 3));
            break;
        }
    }
}

}  // namespace qm
