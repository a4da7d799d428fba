/*
 * Resolves a cast's hit to scene objects on request; a default-made hit, with both pointers null,
 * gives null from either call.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qm {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace qm
