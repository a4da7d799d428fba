#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerTracker.h"

namespace qm {

class DebugLines;

// The physics world at the library level: actors made of collider parts, rigid-body dynamics,
// ray and sweep queries and trigger pairs, all named by ids. It knows nothing of scene objects;
// PhysicsWorld maps its ids to components. Units: metres, seconds, kilograms.
class PhysicsScene {
public:
    // A dynamic body given no mass (or a negative one) weighs this much: light enough for an item
    // carried in the hand, heavy enough that a 1 kg box resting on it does not sink through.
    static constexpr float kZeroMassStandIn = 0.1f;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Actors. Poses are world poses of the owning object; parts carry their own offsets. Actors
    // of one non-zero group (a body and the triggers it carries) never meet each other.
    uint32_t CreateActor(ActorKind kind, bool trigger, std::vector<ShapePart> parts, const glm::vec3& position,
                         const glm::quat& rotation, uint32_t group = 0);
    // Removes the actor; the trigger pairs of its colliders end (leave events appended).
    void DestroyActor(uint32_t actor, std::vector<TriggerEvent>& leaves);
    // Replaces the parts; pairs of colliders no longer present end (leave events appended).
    void SetParts(uint32_t actor, std::vector<ShapePart> parts, std::vector<TriggerEvent>& leaves);
    void SetKind(uint32_t actor, ActorKind kind);
    void SetTrigger(uint32_t actor, bool trigger);
    // Moves the actor. A kinematic actor gets the velocity of that move in the next step, so it
    // pushes what it meets; any other actor is placed there.
    void SetPose(uint32_t actor, const glm::vec3& position, const glm::quat& rotation);
    void GetPose(uint32_t actor, glm::vec3& position, glm::quat& rotation) const;
    bool Exists(uint32_t actor) const;
    ActorKind KindOf(uint32_t actor) const;
    size_t actorCount() const;

    // Dynamic actors (ignored for other kinds). Drag is per second as engines of this kind
    // define it: each step velocity is divided by (1 + drag * step).
    void SetMass(uint32_t actor, float mass);
    void SetDrag(uint32_t actor, float drag, float angularDrag);
    void SetGravityEnabled(uint32_t actor, bool enabled);
    glm::vec3 Velocity(uint32_t actor) const;
    glm::vec3 AngularVelocity(uint32_t actor) const;
    void SetVelocity(uint32_t actor, const glm::vec3& v);
    void SetAngularVelocity(uint32_t actor, const glm::vec3& w);
    void ApplyImpulse(uint32_t actor, const glm::vec3& impulse);
    void ApplyImpulseAt(uint32_t actor, const glm::vec3& impulse, const glm::vec3& worldPoint);
    // Forces act during the next step only.
    void ApplyForce(uint32_t actor, const glm::vec3& force);
    void ApplyForceAt(uint32_t actor, const glm::vec3& force, const glm::vec3& worldPoint);
    float Mass(uint32_t actor) const;  // the mass in effect
    bool IsAwake(uint32_t actor) const;
    void WakeUp(uint32_t actor);

    // One simulation step; then the trigger events of the step and the dynamic actors that moved.
    void Step(float dt);
    std::vector<TriggerEvent>& events() { return pendingEvents; }
    const std::vector<uint32_t>& movedDynamics() const { return moved; }
    // A collider leaves the world now (its object is being deactivated): its pairs end.
    void PurgeCollider(uint32_t colliderId, std::vector<TriggerEvent>& leaves);
    bool Touching(uint32_t trigger, uint32_t other) const;

    // Queries. `dir` need not be unit length. A ray starting inside a shape does not hit it; a
    // sphere cast does not report shapes it starts in.
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, uint32_t mask, bool hitTriggers,
                 SceneHit& hit) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir, float maxDistance, uint32_t mask,
                    bool hitTriggers, SceneHit& hit, std::span<const uint32_t> ignoredActors = {}) const;

    // The character mover's queries: an upright capsule against solid (non-trigger) colliders.
    bool SweepCapsule(float radius, float height, const glm::vec3& from, const glm::vec3& to, uint32_t mask,
                      std::span<const uint32_t> ignoredActors, SceneHit& hit) const;
    struct Penetration {
        uint32_t colliderId = 0;
        glm::vec3 normal{0.0f};  // direction that pushes the capsule out
        float depth = 0.0f;
    };
    void CapsulePenetrations(float radius, float height, const glm::vec3& center, uint32_t mask,
                             std::span<const uint32_t> ignoredActors, std::vector<Penetration>& out) const;

    void SetGravity(const glm::vec3& g);
    glm::vec3 gravity() const;
    // Step length the drag conversion assumes (the fixed step).
    void SetStepTime(float dt);

    // Collider wireframes.
    void DrawDebug(DebugLines& lines);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    std::vector<TriggerEvent> pendingEvents;
    std::vector<uint32_t> moved;
};

}  // namespace qm
