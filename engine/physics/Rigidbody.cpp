/*
 * Ties a body component to the physics world: enabling adds it, disabling removes it, and in
 * between the actor id in `state` names it to the scene. Setters write the public field first and
 * then have the world apply the settings, while velocity, force and wake calls go straight to the
 * scene. Without an actor or a Runtime, reads give zero or false, forces are dropped and setters
 * change only the field.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

namespace {
// Null when no Runtime exists, so a component that outlives it can still be disabled without
// reaching for a world.
PhysicsWorld* BodyWorld() {
    return Runtime::Exists() ? Runtime::Get().GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = BodyWorld()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!inWorld()) return;
    if (PhysicsWorld* w = BodyWorld()) w->RemoveBody(*this);
}

// Call after the field is written: ApplyBody gets the whole component, not the one value that
// changed.
void Rigidbody::Apply() {
    if (!inWorld()) return;
    if (PhysicsWorld* w = BodyWorld()) w->ApplyBody(*this);
}

void Rigidbody::SetMass(float value) {
    mass = value;
    Apply();
}

void Rigidbody::SetDrag(float value) {
    drag = value;
    Apply();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value;
    Apply();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    Apply();
}

void Rigidbody::SetIsKinematic(bool value) {
    isKinematic = value;
    Apply();
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr;
    return w ? w->scene().Velocity(state.actor) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr) w->scene().SetVelocity(state.actor, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr;
    return w ? w->scene().AngularVelocity(state.actor) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr) w->scene().SetAngularVelocity(state.actor, v);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr;
    // Tests the public field, so a plain write to isKinematic counts here even before the next
    // sync applies it.
    if (!w || isKinematic) return;
    PhysicsScene& s = w->scene();
    switch (mode) {
        case ForceMode::Force:
            s.ApplyForce(state.actor, force);
            break;
        case ForceMode::Acceleration:
            // Multiplied by mass so that the division by mass in the step cancels out and every
            // body gains the same acceleration.
            s.ApplyForce(state.actor, force * s.Mass(state.actor));
            break;
        case ForceMode::Impulse:
            s.ApplyImpulse(state.actor, force);
            break;
        case ForceMode::VelocityChange:
            // With a mass of 2, a change of 3 becomes an impulse of 6, which adds 6 / 2 = 3 to the
            // velocity. The mass comes from the scene, not from the field.
            s.ApplyImpulse(state.actor, force * s.Mass(state.actor));
            break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr;
    if (!w || isKinematic) return;
    PhysicsScene& s = w->scene();
    switch (mode) {
        case ForceMode::Force:
            s.ApplyForceAt(state.actor, force, worldPoint);
            break;
        case ForceMode::Acceleration:
            s.ApplyForceAt(state.actor, force * s.Mass(state.actor), worldPoint);
            break;
        case ForceMode::Impulse:
            s.ApplyImpulseAt(state.actor, force, worldPoint);
            break;
        case ForceMode::VelocityChange:
            s.ApplyImpulseAt(state.actor, force * s.Mass(state.actor), worldPoint);
            break;
    }
}

// False does not prove the body is awake: kinematic bodies and those outside the world also give
// false.
bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr;
    return w && !isKinematic && !w->scene().IsAwake(state.actor);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = inWorld() ? BodyWorld() : nullptr) w->scene().WakeUp(state.actor);
}

}  // namespace qm

using qm::Rigidbody;
// Only the settings are registered; velocity and the bookkeeping in `state` are not.
QM_COMPONENT(Rigidbody, r.Field("mass", &Rigidbody::mass)
                            .Field("drag", &Rigidbody::drag)
                            .Field("angularDrag", &Rigidbody::angularDrag)
                            .Field("useGravity", &Rigidbody::useGravity)
                            .Field("isKinematic", &Rigidbody::isKinematic));
