/*
 * Keeps a PhysicsScene in line with the colliders and rigid bodies of game objects, above all by
 * deciding which actor stands for each collider. Place makes that choice and Detach undoes it.
 * Both only mark bodies dirty and queue leave events, so adding, removing or refreshing ends in
 * Settle, which rebuilds the dirty bodies and then delivers the events. A collider's state and its
 * Watch entry, tied together by state.slot, have to change together. Each placement and detachment
 * also bumps actorChanges, which outdates the cached actor lists of subtrees.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace qm {

namespace {

// glm takes w first, so this is no rotation. Movers are always posed with it, which keeps their
// capsules upright.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Fits a shape to its object's scale; the absolute value keeps sizes from turning negative.
// Spheres and capsules stay round by taking the largest axis that matters: under scale (1, 2, 3) a
// radius of 0.5 becomes 1.5 in both, and the capsule's height doubles.
ShapeDesc Scaled(ShapeDesc d, const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    d.center *= s;
    switch (d.kind) {
        case ShapeKind::Box: d.size *= s; break;
        case ShapeKind::Sphere: d.radius *= std::max({s.x, s.y, s.z}); break;
        case ShapeKind::Capsule:
            d.radius *= std::max(s.x, s.z);
            d.height *= s.y;
            break;
        case ShapeKind::Mesh: d.meshScale = s; break;
    }
    return d;
}

// Keeps the order of the rest and does nothing when the item is absent, so callers need not check
// first.
template <class T> void Erase(std::vector<T*>& v, T* item) { v.erase(std::remove(v.begin(), v.end(), item), v.end()); }

glm::vec3 MoverCenter(const Collider& c) {
    const Transform& t = c.transform();
    return t.position() + t.rotation() * c.center;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    physics.SetStepTime(Time::fixedDeltaTime);
    // The per-step lists start with room for a busy step: the first time the player touches a
    // few more things than before is not when the heap is asked.
    constexpr size_t kTypicalHits = 16, kTypicalEvents = 32;
    hits.reserve(kTypicalHits);
    dueHits.reserve(kTypicalHits);
    hitReceivers.reserve(kTypicalHits);
    dueEvents.reserve(kTypicalEvents);
    immediate.reserve(kTypicalEvents);
    castIgnored.reserve(kTypicalHits);
    for (SubtreeActors& cached : subtreeCache) cached.ids.reserve(kTypicalHits);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the service must not reach back into it.
    for (Watch& w : watch) {
        Collider* c = w.collider;
        c->state.registered = false;
        c->state.actor = 0;
        c->state.body = nullptr;
    }
    for (Rigidbody* rb : bodies) rb->state.actor = 0;
}

// Valid only for a registered collider. The reference does not survive adding or removing a
// collider, as either can move the entries of watch.
PhysicsWorld::Watch& PhysicsWorld::W(const Collider& c) { return watch[c.state.slot]; }

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.state.registered) return;
    // The id is given once and survives removal, so a collider that leaves and comes back keeps it
    // until ForgetCollider.
    if (c.state.id == 0) {
        c.state.id = nextColliderId++;
        byId.emplace(c.state.id, Ref<Collider>(&c));
    }
    c.state.registered = true;
    c.state.slot = static_cast<uint32_t>(watch.size());
    // The entry has to exist before Place, which looks it up through the slot and fills in the
    // rest.
    watch.push_back({&c, &c.gameObject(), &c.transform(), 0, 0, false});
    Place(c);
    Settle();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.state.registered) return;
    // Detach reads the Watch entry, so it has to run before the entry is given up.
    Detach(c);
    c.state.registered = false;
    uint32_t slot = c.state.slot;
    // The last entry fills the gap and its collider learns the new slot: removing slot 2 of 5
    // moves entry 4 to slot 2. If c is itself the last, it is copied onto itself and then popped.
    watch[slot] = watch.back();
    watch[slot].collider->state.slot = slot;
    watch.pop_back();
    Settle();
}

void PhysicsWorld::ForgetCollider(Collider& c) {
    RemoveCollider(c);
    // Erased last, because the Settle in RemoveCollider may deliver leave events that name this
    // id.
    byId.erase(c.state.id);
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    if (!c.state.registered) return;
    // A changed trigger flag can move a collider between a body's shapes and an actor of its own,
    // so it is placed anew. Movers take this way on every refresh.
    if (c.isTrigger != c.state.trigger || c.isMover()) {
        Replace(c);
    } else if (W(c).partOfBody) {
        W(c).layer = c.gameObject().layer;
        // The scene can only replace a body's parts as a whole, so the body is rebuilt in Settle.
        MarkDirty(*c.state.body);
    } else {
        W(c).layer = c.gameObject().layer;
        c.state.scale = c.transform().lossyScale();
        physics.SetParts(c.state.actor, {OwnPart(c)}, immediate);
    }
    Settle();
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.state.actor) return;
    ++actorChanges;
    Transform& t = rb.transform();
    rb.state = Rigidbody::State{};
    rb.state.group = nextGroup++;
    // The actor starts without parts. Its id must be set before the colliders below are looked at,
    // since ResolveBody passes over bodies that have no actor.
    rb.state.actor = physics.CreateActor(rb.isKinematic ? ActorKind::Kinematic : ActorKind::Dynamic, false, {},
                                         t.position(), t.rotation(), rb.state.group);
    rb.state.version = t.version();
    rb.state.isKinematic = rb.isKinematic;
    bodies.push_back(&rb);
    bodyByActor[rb.state.actor] = &rb;
    ApplyBody(rb);
    // Colliders below it that have no nearer body become its shapes (or triggers it carries).
    std::vector<Collider*> below;
    for (const Watch& w : watch)
        if (w.xform->IsChildOf(&t) && !w.collider->isMover()) below.push_back(w.collider);
    // ResolveBody returns the nearest body upwards, so colliders that belong to a nearer one get
    // the same answer as before and are left alone.
    for (Collider* c : below)
        if (c->state.registered && ResolveBody(*c) != c->state.body) Replace(*c);
    Settle();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.state.actor) return;
    ++actorChanges;
    // Copies, because Detach erases from the body's own lists.
    std::vector<Collider*> own = rb.state.parts;
    own.insert(own.end(), rb.state.followers.begin(), rb.state.followers.end());
    for (Collider* c : own) Detach(*c);
    // Detach has already ended the pairs of these colliders and queued their leaves in immediate,
    // so this list is dropped.
    std::vector<TriggerEvent> none;
    physics.DestroyActor(rb.state.actor, none);
    bodyByActor.erase(rb.state.actor);
    // Cleared before the colliders are placed again; otherwise ResolveBody would still find this
    // body and hand them back to it.
    rb.state.actor = 0;
    Erase(bodies, &rb);
    // Detach marked the body dirty; Settle must not find a pointer to it.
    Erase(dirtyBodies, &rb);
    // Its colliders stay in the world: as the house, or as shapes of a body further up.
    for (Collider* c : own)
        if (c->state.registered) Place(*c);
    Settle();
}

void PhysicsWorld::ApplyBody(Rigidbody& rb) {
    if (!rb.state.actor) return;
    // The kind goes first: mass, drag and gravity are ignored for actors that are not dynamic, so
    // a body just turned dynamic would miss them.
    if (rb.isKinematic != rb.state.isKinematic) {
        physics.SetKind(rb.state.actor, rb.isKinematic ? ActorKind::Kinematic : ActorKind::Dynamic);
        rb.state.isKinematic = rb.isKinematic;
    }
    physics.SetMass(rb.state.actor, rb.mass);
    physics.SetDrag(rb.state.actor, rb.drag, rb.angularDrag);
    physics.SetGravityEnabled(rb.state.actor, rb.useGravity);
    rb.state.mass = rb.mass;
    rb.state.drag = rb.drag;
    rb.state.angularDrag = rb.angularDrag;
    rb.state.useGravity = rb.useGravity;
}

// ---- placement -------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::ResolveBody(const Collider& c) const {
    // Starts at the collider's own object, so a body there wins over any further up.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state.actor) return rb;
    return nullptr;
}

ShapePart PhysicsWorld::PartOf(const Collider& c, const Transform* frame) const {
    ShapePart p;
    p.colliderId = c.state.id;
    p.layer = c.gameObject().layer & 31;
    const Transform& t = c.transform();
    p.shape = Scaled(c.LocalShape(), t.lossyScale());
    if (frame && frame != &t) {
        // A shape on a child object of its body: placed and turned in the body's frame.
        glm::quat inv = glm::inverse(frame->rotation());
        // Goes through world space into the body's frame. With nothing turned, a body at (1, 0,
        // 0), a child at (3, 0, 0) and a centre of (0, 1, 0) give (2, 1, 0). The scale is already
        // in the shape.
        p.shape.center = inv * (t.position() + t.rotation() * p.shape.center - frame->position());
        p.shape.orientation = inv * t.rotation();
    }
    return p;
}

ShapePart PhysicsWorld::OwnPart(const Collider& c) const {
    ShapePart p = PartOf(c, &c.transform());
    if (c.isMover()) p.shape.center = glm::vec3(0.0f);  // the mover's actor sits at the capsule's centre
    return p;
}

// Besides building the list, records the shape, scale and transform version each part was built
// from, so the stored state matches what SetParts is given.
std::vector<ShapePart> PhysicsWorld::PartsOf(const Rigidbody& rb) {
    std::vector<ShapePart> parts;
    for (Collider* c : rb.state.parts) {
        parts.push_back(PartOf(*c, &rb.transform()));
        c->state.placed = parts.back().shape;
        c->state.scale = c->transform().lossyScale();
        W(*c).version = c->transform().version();
    }
    return parts;
}

// Expects a collider that has a Watch entry and no actor. The caller runs Settle afterwards, since
// a shape added to a body reaches the scene only there.
void PhysicsWorld::Place(Collider& c) {
    ++actorChanges;
    Transform& t = c.transform();
    Watch& w = W(c);
    w.layer = c.gameObject().layer;
    w.version = t.version();
    w.partOfBody = false;
    w.still = false;
    c.state.trigger = c.isTrigger;
    c.state.scale = t.lossyScale();
    c.state.body = nullptr;
    if (c.isMover()) {
        c.state.actor = physics.CreateActor(ActorKind::Mover, c.isTrigger, {OwnPart(c)}, MoverCenter(c), kIdentity);
        return;
    }
    Rigidbody* rb = ResolveBody(c);
    c.state.body = rb;
    if (rb && !c.isTrigger && c.LocalShape().kind != ShapeKind::Mesh) {
        w.partOfBody = true;
        // The actor is shared with the body and its other shapes, so it must never be destroyed on
        // behalf of this collider.
        c.state.actor = rb->state.actor;
        rb->state.parts.push_back(&c);
        MarkDirty(*rb);
        return;
    }
    // The house, or a trigger (or mesh) carried by a body: an actor of its own that follows
    // its object.
    ShapePart part = PartOf(c, &t);
    c.state.placed = part.shape;
    // Sharing the body's group keeps a carried trigger or mesh from meeting its own body. Without
    // a body the actor is static and in group 0, which excludes nothing.
    c.state.actor = physics.CreateActor(rb ? ActorKind::Kinematic : ActorKind::Static, c.isTrigger, {part},
                                        t.position(), t.rotation(), rb ? rb->state.group : 0);
    w.still = !rb;
    if (rb) rb->state.followers.push_back(&c);
}

void PhysicsWorld::Detach(Collider& c) {
    ++actorChanges;
    // Ends the pairs at once. The actor of a body part lives on, and its old shape stays in it
    // until Settle.
    physics.PurgeCollider(c.state.id, immediate);
    Rigidbody* rb = c.state.body;
    if (W(c).partOfBody && rb) {
        Erase(rb->state.parts, &c);
        MarkDirty(*rb);
    } else if (c.state.actor) {
        physics.DestroyActor(c.state.actor, immediate);
        if (rb) Erase(rb->state.followers, &c);
    }
    c.state.actor = 0;
    c.state.body = nullptr;
    W(c).partOfBody = false;
}

// The collider keeps its id but may come back with a different actor, so an actor id read before
// this call is stale.
void PhysicsWorld::Replace(Collider& c) {
    Detach(c);
    Place(c);
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    // Listing a body once is enough, however many of its colliders change before Settle.
    if (std::find(dirtyBodies.begin(), dirtyBodies.end(), &rb) == dirtyBodies.end()) dirtyBodies.push_back(&rb);
}

void PhysicsWorld::Settle() {
    // Rebuilding comes before delivery, as SetParts can add leave events of its own and callbacks
    // should meet bodies with their new shapes.
    for (Rigidbody* rb : dirtyBodies)
        if (rb->state.actor) physics.SetParts(rb->state.actor, PartsOf(*rb), immediate);
    dirtyBodies.clear();
    // Leaves of colliders that left the world, delivered once the books are straight. A
    // callback that removes more colliders adds to the list this loop is draining.
    if (delivering) return;
    // A callback that changes colliders calls Settle again; that inner call rebuilds bodies but
    // leaves its events to this loop.
    delivering = true;
    while (!immediate.empty()) {
        std::vector<TriggerEvent> batch;
        // Swapped out first, because callbacks may append to immediate while the batch is being
        // walked.
        batch.swap(immediate);
        for (const TriggerEvent& e : batch) Deliver(e);
    }
    delivering = false;
}

// Only for colliders with an actor of their own. For one of a body's shapes, state.actor is the
// body, which would jump to the child's pose.
void PhysicsWorld::PushPose(Collider& c) {
    const Transform& t = c.transform();
    if (c.isMover())
        physics.SetPose(c.state.actor, MoverCenter(c), kIdentity);
    else
        physics.SetPose(c.state.actor, t.position(), t.rotation());
}

void PhysicsWorld::PlaceMover(CharacterController& mover, const glm::vec3& capsuleCenter) {
    if (!mover.state.actor) return;
    physics.SetPose(mover.state.actor, capsuleCenter, kIdentity);
    // Counts the transform as pushed in its present version; a change made after this call is a
    // new one.
    W(mover).version = mover.transform().version();
}

// ---- lookups ---------------------------------------------------------------------------------

Collider* PhysicsWorld::FindCollider(uint32_t colliderId) const {
    auto it = byId.find(colliderId);
    return it == byId.end() ? nullptr : it->second.get();
}

void PhysicsWorld::AppendActorsUnder(const Transform& root, std::vector<uint32_t>& out) const {
    const uint64_t hierarchy = Transform::hierarchyVersion();
    for (const SubtreeActors& s : subtreeCache) {
        // The counter starts at 1 and unused entries hold 0, so an empty entry never matches.
        if (s.root == &root && s.actors == actorChanges && s.hierarchy == hierarchy) {
            out.insert(out.end(), s.ids.begin(), s.ids.end());
            return;
        }
    }
    // The two entries are overwritten in turn, so asking for a third root drops the older answer.
    SubtreeActors& s = subtreeCache[nextSubtreeSlot];
    nextSubtreeSlot = (nextSubtreeSlot + 1) % std::size(subtreeCache);
    s.root = &root;
    s.actors = actorChanges;
    s.hierarchy = hierarchy;
    s.ids.clear();
    CollectActorsUnder(root, s.ids);
    out.insert(out.end(), s.ids.begin(), s.ids.end());
}

// Covers the root itself and then its descendants. An id can occur more than once: a body with two
// box shapes on its object is listed three times, once for itself and once for each box.
void PhysicsWorld::CollectActorsUnder(const Transform& root, std::vector<uint32_t>& out) const {
    for (const auto& comp : root.gameObject().Components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->state.actor) out.push_back(c->state.actor);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state.actor) out.push_back(rb->state.actor);
    }
    for (const Transform* child : root.Children()) CollectActorsUnder(*child, out);
}

}  // namespace qm
