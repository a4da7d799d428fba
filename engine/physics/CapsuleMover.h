#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/CollisionFlags.h"

namespace qm {

class PhysicsScene;
struct SceneHit;

// Size and limits of an upright capsule character. Metres and degrees.
struct MoverShape {
    float radius = 0.5f;
    float height = 2.0f;       // caps included
    float stepOffset = 0.3f;   // highest ledge it walks up
    float slopeLimit = 45.0f;  // steepest ground it stands on
    float skinWidth = 0.08f;   // gap it keeps to everything it touches
};

// One collider touched during a move.
struct MoverContact {
    uint32_t colliderId = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};  // direction of the pass that met it
    float moveLength = 0.0f;        // distance travelled in that pass before the contact
};

// Moves a capsule by a displacement with sweeps of the physics scene: up by the step offset,
// along the ground sliding off walls, then down onto what lies below, so it walks up stairs,
// slides along walls, stops under ceilings and never passes through a wall, however thin or fast.
class CapsuleMover {
public:
    explicit CapsuleMover(const PhysicsScene& scene) : scene(scene) {}

    // `center` is the capsule's centre, moved in place. `canStep` allows the step-up (the mover
    // stood on ground before this move). Colliders of `ignoredActors` (the mover's own and those
    // it carries) and triggers are passed through. One contact per touched collider is appended.
    CollisionFlags Move(glm::vec3& center, const glm::vec3& displacement, const MoverShape& shape, bool canStep,
                        uint32_t mask, std::span<const uint32_t> ignoredActors,
                        std::vector<MoverContact>& contacts) const;

private:
    struct Pass;
    void RunPass(Pass& pass, const glm::vec3& horizontal, float dy, float stepUp) const;
    float Sweep(Pass& pass, const glm::vec3& delta, SceneHit& hit, bool& touched) const;
    void Depenetrate(Pass& pass) const;
    void Record(Pass& pass, const SceneHit& hit, const glm::vec3& dir, float moved) const;
    bool Walkable(const Pass& pass, const glm::vec3& normal) const;
    bool StandsOn(const Pass& pass, const SceneHit& hit) const;

    const PhysicsScene& scene;
};

}  // namespace qm
