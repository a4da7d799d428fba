#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/object/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace qm {

class Transform;

// Whether a query meets trigger volumes: as the global setting says, never, or always.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

// Queries of the running game's physics world (false when there is none).
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Closest hit along a ray. A ray starting inside a collider does not hit that collider.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = Layers::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = Layers::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit of a sphere swept along a ray; colliders the sphere starts in are not reported.
    // A cast from inside a body names it as `caster`: the colliders of that object and its
    // children are then left out before any contact test (a sweep that starts deep inside a
    // capsule costs dozens of times a normal one and can never report it anyway).
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, uint32_t layerMask = Layers::DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const Transform* caster = nullptr);

    // Whether queries meet trigger volumes by default (on, as engines of this kind have it).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    // Pushes objects moved by code into the physics world now (done before every step anyway).
    static void SyncTransforms();
};

}  // namespace qm
