#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ShapeDesc.h"

namespace qm {

// How an actor of the physics world moves: not at all (the house), by code (kinematic bodies),
// by the simulation, or as the character mover. Animated: a collider of the house that code
// moves (a door leaf): it pushes and wakes bodies as a kinematic one does, but meets triggers
// as the house does (never).
enum class ActorKind : uint8_t { Static, Kinematic, Dynamic, Mover, Animated };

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
