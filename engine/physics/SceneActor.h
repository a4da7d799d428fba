#pragma once

// Internal to the physics service: includes Bullet.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace qm {

// One collision object of the physics world and the Bullet shapes it owns. Every actor is a
// btRigidBody (static ones with mass 0), so a kind change only flips flags.
struct SceneActor {
    uint32_t id = 0;
    ActorKind kind = ActorKind::Static;
    bool trigger = false;
    uint32_t group = 0;  // actors of one group never pair
    std::vector<ShapePart> parts;
    uint32_t layerBits = 0;  // union of the parts' layers: quick reject in queries
    bool compound = false;   // the root shape is a btCompoundShape whose child i is parts[i]

    // Dynamics settings, kept across shape and kind changes.
    float mass = 1.0f;
    float drag = 0.0f;  // per second
    float angularDrag = 0.05f;
    bool gravity = true;

    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> ownedShapes;  // compound children, mesh helpers
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
    std::unique_ptr<btRigidBody> body;

    // Which collider a hit or a contact point belongs to (child index of a compound, or -1).
    const ShapePart* PartAt(int childIndex) const;
    // Builds `shape` (and its helpers) from `parts`; the body keeps using the old one until
    // the caller swaps it in.
    void BuildShape();
};

inline SceneActor* ActorOf(const btCollisionObject* object) {
    return object ? static_cast<SceneActor*>(object->getUserPointer()) : nullptr;
}

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace qm
