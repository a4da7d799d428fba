// The per-step work of PhysicsWorld: syncing moved objects in, stepping, writing poses back,
// delivering trigger and mover callbacks; and its queries.

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qm {

void PhysicsWorld::PhysicsStep(float dt) {
    Sync(false);
    physics.Step(dt);
    WriteBack();
}

void PhysicsWorld::AfterPhysicsStep() {
    // The scratch lists swap with the live ones and keep their capacity, so a steady step (the
    // player walking on the floor) allocates nothing.
    dueEvents.clear();
    dueEvents.swap(physics.events());
    delivering = true;
    for (const TriggerEvent& e : dueEvents) Deliver(e);
    delivering = false;
    Settle();

    dueHits.clear();
    dueHits.swap(hits);
    for (QueuedHit& q : dueHits) {
        CharacterController* mover = q.mover.get();
        if (!mover || !q.collider) continue;
        q.hit.collider = q.collider.get();
        hitReceivers.clear();
        for (const auto& c : mover->gameObject().Components()) hitReceivers.emplace_back(c.get());
        for (const Ref<Component>& r : hitReceivers)
            if (Component* c = r.get(); c && q.collider) c->OnControllerColliderHit(q.hit);
    }

    if (debugDraw) {
        lines.Clear();
        physics.DrawDebug(lines);
    }
}

void PhysicsWorld::OnObjectDeactivating(GameObject& obj) {
    // Pairs of its colliders end now, while its components can still hear about it.
    for (const auto& comp : obj.Components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->state.registered)
            physics.PurgeCollider(c->state.id, immediate);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state.actor) {
            for (Collider* c : rb->state.parts) physics.PurgeCollider(c->state.id, immediate);
            for (Collider* c : rb->state.followers) physics.PurgeCollider(c->state.id, immediate);
        }
    }
    Settle();
}

void PhysicsWorld::QueueControllerHit(CharacterController& mover, const ControllerColliderHit& hit) {
    hits.push_back({&mover, hit.collider, hit});
}

// ---- objects moved by code -------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(true); }

void PhysicsWorld::Sync(bool everything) {
    uint32_t share = stepCount++ % kStillEvery;
    for (size_t i = 0; i < watch.size(); ++i) {
        if (!everything && watch[i].still && i % kStillEvery != share) continue;
        SyncCollider(watch[i]);
    }
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    Settle();
}

void PhysicsWorld::SyncCollider(Watch& w) {
    // Runs for hundreds of colliders each step: touch as little as possible.
    if (w.object->layer != w.layer) {
        Collider& c = *w.collider;
        w.layer = w.object->layer;
        if (w.partOfBody)
            MarkDirty(*c.state.body);
        else
            physics.SetParts(c.state.actor, {OwnPart(c)}, immediate);
    }
    if (w.partOfBody) return;  // its body checks it
    const Transform& t = *w.xform;
    uint32_t v = t.version();
    if (v == w.version) return;
    w.version = v;
    Collider& c = *w.collider;
    // Reparented under a body (or away from one)?
    if (!c.isMover() && ResolveBody(c) != c.state.body) {
        Replace(c);
        return;
    }
    // A piece of the house that code moves (a door leaf) pushes what it swings into, and is
    // looked at every step from now on.
    if (!c.state.body && !c.isMover() && physics.KindOf(c.state.actor) == ActorKind::Static) {
        physics.SetKind(c.state.actor, ActorKind::Animated);
        w.still = false;
    }
    glm::vec3 scale = t.lossyScale();
    if (scale != c.state.scale) {
        c.state.scale = scale;
        physics.SetParts(c.state.actor, {OwnPart(c)}, immediate);
    }
    PushPose(c);
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (rb.mass != rb.state.mass || rb.drag != rb.state.drag || rb.angularDrag != rb.state.angularDrag ||
        rb.useGravity != rb.state.useGravity || rb.isKinematic != rb.state.isKinematic)
        ApplyBody(rb);
    const Transform& t = rb.transform();
    uint32_t v = t.version();
    if (v != rb.state.version) {
        rb.state.version = v;
        physics.SetPose(rb.state.actor, t.position(), t.rotation());
    }
    // Shapes on child objects may have moved relative to the body, and any may have been scaled.
    for (Collider* c : rb.state.parts) {
        const Transform& ct = c->transform();
        if (ct.version() == W(*c).version) continue;
        W(*c).version = ct.version();
        if (!SamePlacementOf(*c, rb)) MarkDirty(rb);
    }
}

bool PhysicsWorld::SamePlacementOf(const Collider& c, const Rigidbody& rb) const {
    ShapeDesc now = PartOf(c, &rb.transform()).shape;
    const ShapeDesc& was = c.state.placed;
    return glm::length(now.center - was.center) < 1e-5f &&
           std::abs(glm::dot(now.orientation, was.orientation)) > 1.0f - 1e-6f &&
           glm::length(c.transform().lossyScale() - c.state.scale) < 1e-6f;
}

void PhysicsWorld::WriteBack() {
    for (uint32_t actor : physics.movedDynamics()) {
        auto found = bodyByActor.find(actor);
        if (found == bodyByActor.end()) continue;
        Rigidbody* rb = found->second;
        glm::vec3 p;
        glm::quat q;
        physics.GetPose(actor, p, q);
        Transform& t = rb->transform();
        t.SetPositionAndRotation(p, q);
        rb->state.version = t.version();
        for (Collider* c : rb->state.parts) W(*c).version = c->transform().version();
        for (Collider* c : rb->state.followers) {
            W(*c).version = c->transform().version();
            PushPose(*c);
        }
    }
}

// ---- callbacks -------------------------------------------------------------------------------

void PhysicsWorld::Deliver(const TriggerEvent& e) {
    Ref<Collider> a = FindCollider(e.trigger);
    Ref<Collider> b = FindCollider(e.other);
    if (!a || !b) return;
    // Each side hears of the other, on its own object and on its body's object.
    for (int side = 0; side < 2; ++side) {
        Ref<Collider>& self = side == 0 ? a : b;
        Ref<Collider>& other = side == 0 ? b : a;
        if (!self || !other) return;
        GameObject& own = self->gameObject();
        Rigidbody* rb = self->attachedRigidbody();
        SendTrigger(own, *other, e.entered);
        if (rb && &rb->gameObject() != &own && self && other) SendTrigger(rb->gameObject(), *other, e.entered);
    }
}

void PhysicsWorld::SendTrigger(GameObject& to, Collider& other, bool entered) {
    Ref<Collider> otherRef(&other);
    // A callback may deliver more (deactivating an object sends its leaves at once): each depth
    // has its own receiver list, kept with its capacity, so steady play allocates nothing here.
    if (triggerReceivers.size() <= triggerDepth) triggerReceivers.emplace_back();
    std::vector<Ref<Component>>& comps = triggerReceivers[triggerDepth];
    comps.clear();
    for (const auto& c : to.Components()) comps.emplace_back(c.get());
    ++triggerDepth;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (!otherRef) break;
        Component* c = comps[i].get();
        if (!c) continue;
        if (entered)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
    --triggerDepth;
}

// ---- queries ---------------------------------------------------------------------------------

namespace {
bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::UseGlobal ? global : q == QueryTriggerInteraction::Collide;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    SceneHit h;
    if (!physics.Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers, queriesHitTriggers), h))
        return false;
    Collider* c = FindCollider(h.colliderId);
    if (!c) return false;
    hit = RaycastHit{c, c->state.body, h.point, h.normal, h.distance};
    return true;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                              const Transform* caster) {
    SceneHit h;
    // Reused between casts so a probe every step allocates nothing.
    castIgnored.clear();
    if (caster) AppendActorsUnder(*caster, castIgnored);
    if (!physics.SphereCast(origin, radius, direction, maxDistance, layerMask,
                            HitsTriggers(triggers, queriesHitTriggers), h, castIgnored))
        return false;
    Collider* c = FindCollider(h.colliderId);
    if (!c) return false;
    hit = RaycastHit{c, c->state.body, h.point, h.normal, h.distance};
    return true;
}

}  // namespace qm
