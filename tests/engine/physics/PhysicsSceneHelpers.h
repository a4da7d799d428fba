/*
 * Builds shape parts and static boxes for the scene tests and steps a scene through a span of
 * time. The shape functions fill only the fields their kind needs and leave the rest at their
 * defaults.
 */
#pragma once

#include <vector>

#include "engine/physics/PhysicsScene.h"

namespace qm::test {

// size holds full edge lengths, not halves, and center is an offset from the actor's position,
// which lets one actor carry several boxes.
inline ShapePart Box(uint32_t collider, glm::vec3 size, int layer = 0, glm::vec3 center = glm::vec3(0.0f)) {
    ShapePart p;
    p.colliderId = collider;
    p.layer = layer;
    p.shape.kind = ShapeKind::Box;
    p.shape.size = size;
    p.shape.center = center;
    return p;
}

inline ShapePart Sphere(uint32_t collider, float radius, int layer = 0) {
    ShapePart p;
    p.colliderId = collider;
    p.layer = layer;
    p.shape.kind = ShapeKind::Sphere;
    p.shape.radius = radius;
    return p;
}

inline ShapePart Capsule(uint32_t collider, float radius, float height, int layer = 0) {
    ShapePart p;
    p.colliderId = collider;
    p.layer = layer;
    p.shape.kind = ShapeKind::Capsule;
    p.shape.radius = radius;
    p.shape.height = height;
    return p;
}

// glm takes w first, so this is the identity rotation.
inline const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// A static box standing on its own: the usual piece of the house.
inline uint32_t AddStaticBox(PhysicsScene& scene, uint32_t collider, glm::vec3 pos, glm::vec3 size, int layer = 0,
                             bool trigger = false) {
    return scene.CreateActor(ActorKind::Static, trigger, {Box(collider, size, layer)}, pos, kNoTurn);
}

// Adding 0.5 rounds to the nearest step count, so a quotient just under 50 still gives 50. The
// scene's events are cleared after each step whether collected or not, so pass a vector to see
// them.
inline void StepFor(PhysicsScene& scene, float seconds, std::vector<TriggerEvent>* events = nullptr) {
    int steps = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < steps; ++i) {
        scene.Step(0.02f);
        if (events) events->insert(events->end(), scene.events().begin(), scene.events().end());
        scene.events().clear();
    }
}

}  // namespace qm::test
