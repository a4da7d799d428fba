#pragma once

#include <glm/glm.hpp>

namespace qm {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray or sphere cast met.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // along the ray; for a sphere cast, how far the sphere travelled

    // The collider's object.
    GameObject* gameObject() const;
    // The body's object when the collider belongs to a body, else the collider's object.
    Transform* transform() const;
};

}  // namespace qm
