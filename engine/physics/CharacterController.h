#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/Collider.h"

namespace qm {



// The capsule character mover: moved only by Move, it walks up steps, slides along walls, stops
// under ceilings and reports what it touched. It is also a collider (rays and triggers see it).
// The contacts of a move reach OnControllerColliderHit of its object's components after the
// physics step (with the mover's velocity of that move).
class CharacterController : public Collider {
public:
    CharacterController();
    float radius = 0.5f;
    float height = 2.0f;       // caps included
    float stepOffset = 0.3f;   // highest ledge walked onto
    float slopeLimit = 45.0f;  // degrees: steepest ground it stands on
    float skinWidth = 0.08f;   // gap kept to what it touches

    // Moves by a displacement in world space; returns which sides touched something.
    CollisionFlags Move(const glm::vec3& displacement);
    bool isGrounded() const { return grounded; }
    // Actual displacement of the last move divided by its frame (or fixed step) time.
    glm::vec3 velocity() const { return lastVelocity; }
    CollisionFlags collisionFlags() const { return flags; }

    ShapeDesc LocalShape() const override;

protected:
    bool isMover() const override { return true; }

private:
    bool grounded = false;
    glm::vec3 lastVelocity{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<uint32_t> ignored;
    std::vector<MoverContact> contacts;
};

}  // namespace qm
