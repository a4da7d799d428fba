/*
 * Stores each pose relative to the parent and derives world values by walking up the parent chain.
 * Setters write the local fields and then call MarkDirty, which flags the whole subtree;
 * localToWorldMatrix rebuilds a flagged matrix when it is next asked for. SetParent relinks the
 * tree, refuses cycles and updates the owner's active state.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/object/GameObject.h"

namespace qm {

const std::shared_ptr<Lifetime>& Transform::LifetimeToken() const { return owner.LifetimeToken(); }

void Transform::MarkDirty() {
    worldDirty = true;
    ++ownVersion;
    // Descends even into children that are already dirty, because their version has to change on
    // every move.
    for (Transform* c : children) c->MarkDirty();
}

uint32_t Transform::version() const { return ownVersion; }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPos = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRot = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScl = s;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty) {
        // Applied to a point, this scales first, then rotates, then translates.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                          glm::scale(glm::mat4(1.0f), localScl);
        worldMatrix = parentPtr ? parentPtr->localToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return worldMatrix;
}

glm::vec3 Transform::position() const {
    return parentPtr ? glm::vec3(parentPtr->localToWorldMatrix() * glm::vec4(localPos, 1.0f)) : localPos;
}

glm::quat Transform::rotation() const {
    return parentPtr ? glm::normalize(parentPtr->rotation() * localRot) : localRot;
}

glm::vec3 Transform::lossyScale() const { return parentPtr ? parentPtr->lossyScale() * localScl : localScl; }

void Transform::SetPosition(const glm::vec3& p) {
    // Undoes the parent's full matrix, scale included: under an unrotated parent at x = 10 with
    // scale 2, world x = 14 is stored as local 2.
    localPos = parentPtr ? glm::vec3(glm::inverse(parentPtr->localToWorldMatrix()) * glm::vec4(p, 1.0f)) : p;
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& q) {
    localRot = parentPtr ? glm::normalize(glm::inverse(parentPtr->rotation()) * q) : glm::normalize(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& localDelta) { SetPosition(position() + rotation() * localDelta); }

namespace {
uint64_t hierarchyChanges = 0;
}  // namespace

uint64_t Transform::hierarchyVersion() {
    return hierarchyChanges;
}

void Transform::RemoveChild(Transform* child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    ++hierarchyChanges;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parentPtr || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before relinking, since these getters go through parentPtr.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parentPtr) parentPtr->RemoveChild(this);
    parentPtr = newParent;
    if (parentPtr) parentPtr->children.push_back(this);
    ++hierarchyChanges;
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divided per axis: world scale 6 under parent scale 2 gives local 3. The floor keeps a
        // zero parent scale from causing a division by zero.
        glm::vec3 ps = parentPtr ? parentPtr->lossyScale() : glm::vec3(1.0f);
        localScl = worldScale / glm::max(ps, glm::vec3(1e-6f));
    }
    // Still needed after the setters above: localScl was written directly, and without keepWorld
    // nothing has marked the subtree yet.
    MarkDirty();
    // A transform without a parent counts as having an active one.
    owner.UpdateActiveInHierarchy(parentPtr ? parentPtr->owner.activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children) {
        if (c->owner.name == head) {
            if (slash == std::string_view::npos) return c;
            // A failed match does not end the search: for "Arm/Hand", a second child named "Arm"
            // is tried when the first has no "Hand".
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentPtr) t = t->parentPtr;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform itself, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parentPtr)
        if (t == other) return true;
    return false;
}

}  // namespace qm
