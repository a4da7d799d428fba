/*
 * Forwards static calls to the physics world of the running game. The world is looked up again on
 * each call, so no pointer outlives a runtime. When there is none, queries report no hit, setters
 * are dropped and getters return fixed defaults.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"

namespace qm {

namespace {
PhysicsWorld* QueryWorld() {
    return Runtime::Exists() ? Runtime::Get().GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = QueryWorld();
    // Without a world the caller's `hit` is left untouched, so it may be read only after a true
    // result.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                         const Transform* caster) {
    PhysicsWorld* w = QueryWorld();
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers, caster);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = QueryWorld();
    return w ? w->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* w = QueryWorld()) w->queriesHitTriggers = value;
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = QueryWorld();
    // The fallback equals the gravity a new PhysicsScene starts with, so code that reads it before
    // a world exists computes with the same value.
    return w ? w->scene().gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = QueryWorld()) w->scene().SetGravity(g);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = QueryWorld()) w->SyncTransforms();
}

}  // namespace qm
