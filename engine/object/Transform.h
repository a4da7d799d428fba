#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Ref.h"

namespace qm {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// Left-handed game convention: +Y up, +Z forward, +X right (as the game's maths expects:
// forward = rotation * (0,0,1)).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    GameObject& gameObject() const { return owner; }
    const std::shared_ptr<Lifetime>& LifetimeToken() const;

    // Local pose.
    const glm::vec3& localPosition() const { return localPos; }
    const glm::quat& localRotation() const { return localRot; }
    const glm::vec3& localScale() const { return localScl; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    const glm::mat4& localToWorldMatrix() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    // Moves by a displacement in this transform's own axes.
    void Translate(const glm::vec3& localDelta);

    // Hierarchy. keepWorld = true keeps the world pose (the default, as engines of this kind do).
    Transform* parent() const { return parentPtr; }
    void SetParent(Transform* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // Child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& Children() const { return children; }

    // Bumped whenever this transform or an ancestor moves: lets physics and rendering notice
    // code that moves an object.
    uint32_t version() const;
    // Changes whenever any transform gains or loses a child: what was found by walking a
    // subtree stays true while it reads the same.
    static uint64_t hierarchyVersion();

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void RemoveChild(Transform* child);

    GameObject& owner;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
    Transform* parentPtr = nullptr;
    std::vector<Transform*> children;
    mutable glm::mat4 worldMatrix{1.0f};
    mutable bool worldDirty = true;
    uint32_t ownVersion = 0;
};

}  // namespace qm
