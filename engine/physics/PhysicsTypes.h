#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeDesc.h"

namespace qm {

// How an actor of the physics world moves: not at all (the house), by code (kinematic bodies,
// doors moved by their animation), by the simulation, or as the character mover.
enum class ActorKind : uint8_t { Static, Kinematic, Dynamic, Mover };

// One collider's share of an actor: its id (what events and hits name), its layer and shape.
struct ShapePart {
    uint32_t colliderId = 0;
    int layer = 0;
    ShapeDesc shape;
};

// A query result at the library level: ids instead of components.
struct SceneHit {
    uint32_t colliderId = 0;
    uint32_t actorId = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace qm
