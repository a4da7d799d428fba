/*
 * Carries out a character's move: it turns the object's transform into a capsule centre in the
 * world, lets CapsuleMover sweep it through the scene, and writes the result back to the transform
 * and the physics world. Contacts are queued on the world, not delivered from here. The ground
 * state left by one move decides whether the next may step up, so moves build on each other.
 */
#include "engine/physics/CharacterController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace qm {

CharacterController::CharacterController() {
    // A move touching more colliders than any move before it still allocates nothing.
    constexpr size_t kTypicalContacts = 16;
    ignored.reserve(kTypicalContacts);
    contacts.reserve(kTypicalContacts);
}

ShapeDesc CharacterController::LocalShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    return d;
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
    PhysicsWorld* w = Runtime::Exists() ? Runtime::Get().GetSystem<PhysicsWorld>() : nullptr;
    // Without a world or a registration nothing moves, and the ground state, flags and velocity of
    // the last move stay as they were.
    if (!w || !inWorld()) return CollisionFlags::None;
    Transform& t = transform();
    glm::vec3 before = t.position() + t.rotation() * center;
    glm::vec3 capsule = before;

    // Its own colliders and whatever it carries (children) are never in its way.
    ignored.clear();
    w->AppendActorsUnder(t, ignored);
    MoverShape shape{radius, height, stepOffset, slopeLimit, skinWidth};
    contacts.clear();
    flags = CapsuleMover(w->scene()).Move(capsule, displacement, shape, grounded, Layers::AllLayers, ignored,
                                          contacts);
    grounded = HasFlag(flags, CollisionFlags::Below);
    // Undoes the offset added to `before`: unrotated, with a centre of (0, 1, 0), a capsule ending
    // at y = 1.5 puts the object at y = 0.5.
    t.SetPosition(capsule - t.rotation() * center);
    w->PlaceMover(*this, capsule);

    float dt = Time::deltaTime();
    // Measures the way actually made: a 0.1 m move stopped after 0.04 m in 0.02 s gives 2 m/s, not
    // 5.
    lastVelocity = dt > 0.0f ? (capsule - before) / dt : glm::vec3(0.0f);
    for (const MoverContact& c : contacts) {
        ControllerColliderHit hit;
        hit.collider = w->FindCollider(c.colliderId);
        if (!hit.collider) continue;
        hit.point = c.point;
        hit.normal = c.normal;
        hit.moveDirection = c.moveDirection;
        hit.moveLength = c.moveLength;
        hit.controllerVelocity = lastVelocity;
        w->QueueControllerHit(*this, hit);
    }
    return flags;
}

}  // namespace qm

using qm::CharacterController;
QM_COMPONENT(CharacterController, r.Field("radius", &CharacterController::radius)
                                      .Field("height", &CharacterController::height)
                                      .Field<glm::vec3>("center", &CharacterController::center)
                                      .Field("stepOffset", &CharacterController::stepOffset)
                                      .Field("slopeLimit", &CharacterController::slopeLimit)
                                      .Field("skinWidth", &CharacterController::skinWidth));
