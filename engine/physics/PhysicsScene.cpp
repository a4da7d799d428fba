/*
 * Runs a Bullet world behind numeric actor ids. An actor's parts, kind and trigger flag decide how
 * its rigid body is configured; changing one of them takes the body out of the world, configures
 * it again and puts it back. Step advances the simulation once, lists the awake dynamic actors and
 * turns contact points of triggers into touches for the tracker. Calls with an unknown id change
 * nothing, and getters then return a neutral value.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsSceneImpl.h"

namespace qm {

// Decides which bodies may form a pair at all. Group 0 means no group; two actors sharing any
// other group never meet. Solid pairs need a dynamic side, so a kinematic body and a wall make no
// contacts. A trigger pairs with anything unless both sides are static or animated, so a mover
// entering a static trigger is noticed although neither is dynamic.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const SceneActor* a = ActorOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const SceneActor* b = ActorOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b || (a->group && a->group == b->group)) return false;
    auto house = [](const SceneActor* x) { return x->kind == ActorKind::Static || x->kind == ActorKind::Animated; };
    if (a->trigger || b->trigger) return !house(a) || !house(b);
    return a->kind == ActorKind::Dynamic || b->kind == ActorKind::Dynamic;
}

PhysicsScene::Impl::Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    // Only moving actors get their bounds refreshed each step; SetPose refreshes the rest.
    world.setForceUpdateAllAabbs(false);
}

SceneActor* PhysicsScene::Impl::Find(uint32_t id) const {
    auto it = actors.find(id);
    return it == actors.end() ? nullptr : it->second.get();
}

// Null for an actor of another kind too, which makes the velocity, impulse and force calls below
// do nothing on it.
SceneActor* PhysicsScene::Impl::FindDynamic(uint32_t id) const {
    SceneActor* a = Find(id);
    return a && a->kind == ActorKind::Dynamic ? a : nullptr;
}

float PhysicsScene::Impl::Damping(float perSecond) const {
    // Bullet scales velocity by (1 - damping)^dt each step; we want 1 / (1 + drag * dt).
    if (perSecond <= 0.0f) return 0.0f;
    // With a drag of 2 and a step of 0.02 s, keep is 1 / 1.04 = 0.962 and the damping 1 - 0.962^50
    // = 0.859; Bullet then scales by 0.141^0.02, which is 0.962 again.
    float keep = 1.0f / (1.0f + perSecond * stepTime);
    return std::clamp(1.0f - std::pow(keep, 1.0f / stepTime), 0.0f, 1.0f);
}

void PhysicsScene::Impl::ApplyDynamics(SceneActor& a) {
    btRigidBody& b = *a.body;
    // Bullet treats a mass of zero as immovable, so a dynamic actor without a positive mass gets a
    // substitute.
    float mass = a.mass > 0.0f ? a.mass : kZeroMassStandIn;
    btVector3 inertia(0, 0, 0);
    a.shape->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia);
    // setMassProps changes the local inertia only; this brings the world-space tensor in line with
    // it and the current rotation.
    b.updateInertiaTensor();
    b.setDamping(Damping(a.drag), Damping(a.angularDrag));
    // The flag keeps Bullet's own world gravity updates away from a body that has gravity switched
    // off.
    int flags = b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    b.setFlags(a.gravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(a.gravity ? world.getGravity() : btVector3(0, 0, 0));
    // Thrown items travel half a metre per step: sweep them so they cannot pass through walls.
    btVector3 lo, hi;
    a.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    // A body 0.1 m at its thinnest is swept once it moves more than 0.05 m in a step, with a
    // sphere of radius 0.04 m that fits inside that thickness. The lower bound keeps the threshold
    // above zero, which Bullet reads as no sweeping.
    float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    b.setCcdMotionThreshold(smallest * 0.5f);
    b.setCcdSweptSphereRadius(smallest * 0.4f);
}

// Brings the body in line with the actor's kind and trigger flag, clearing the flags of an earlier
// kind first. It ends by zeroing both velocities, so a caller that wants to keep them must save
// them before and restore them after.
void PhysicsScene::Impl::Configure(SceneActor& a) {
    btRigidBody& b = *a.body;
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (a.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    switch (a.kind) {
        case ActorKind::Static:
            b.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            b.setMassProps(0, btVector3(0, 0, 0));
            // Asleep: pairs of the house with sleeping bodies stay as they were, so a body at
            // rest inside a trigger stays inside.
            b.forceActivationState(ISLAND_SLEEPING);
            break;
        case ActorKind::Kinematic:
        case ActorKind::Mover:
        case ActorKind::Animated:
            b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.setMassProps(0, btVector3(0, 0, 0));
            // Kept awake, as Bullet derives a kinematic body's velocity from its poses only while
            // it is not asleep.
            b.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case ActorKind::Dynamic:
            b.setCollisionFlags(flags);
            ApplyDynamics(a);
            // Forced, because setActivationState would not leave the DISABLE_DEACTIVATION of an
            // earlier kinematic kind.
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0);
            break;
    }
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsScene::Impl::Add(SceneActor& a) {
    world.addRigidBody(a.body.get());
    // addRigidBody sets world gravity on every body; ours may have it off.
    if (a.kind == ActorKind::Dynamic) ApplyDynamics(a);
    // Holds raw pointers, so Remove must run before an actor is freed.
    if (a.kind == ActorKind::Dynamic) dynamics.push_back(&a);
}

void PhysicsScene::Impl::Remove(SceneActor& a) {
    world.removeRigidBody(a.body.get());
    dynamics.erase(std::remove(dynamics.begin(), dynamics.end(), &a), dynamics.end());
}

// Bullet sorts a body and filters its pairs when it is added, so a new kind or trigger flag takes
// effect through removal and adding again. The caller has already changed the actor, hence the old
// kind is read from the `dynamics` list, before Remove clears it. Velocity survives only if the
// actor was dynamic and still is.
void PhysicsScene::Impl::Reinsert(SceneActor& a) {
    btVector3 v = a.body->getLinearVelocity(), w = a.body->getAngularVelocity();
    bool wasDynamic = std::find(dynamics.begin(), dynamics.end(), &a) != dynamics.end();
    Remove(a);
    Configure(a);
    if (wasDynamic && a.kind == ActorKind::Dynamic) {
        a.body->setLinearVelocity(v);
        a.body->setAngularVelocity(w);
    }
    Add(a);
}

// The comma operator runs Install before Impl, and with it the Bullet world, is built.
PhysicsScene::PhysicsScene() : impl((BulletAllocator::Install(), std::make_unique<Impl>())) {}

PhysicsScene::~PhysicsScene() {
    // The actors own the bodies and the world only points to them, so they are taken out before
    // either is destroyed.
    for (auto& [id, a] : impl->actors) impl->world.removeRigidBody(a->body.get());
}

uint32_t PhysicsScene::CreateActor(ActorKind kind, bool trigger, std::vector<ShapePart> parts,
                                   const glm::vec3& position, const glm::quat& rotation, uint32_t group) {
    auto a = std::make_unique<SceneActor>();
    a->id = impl->nextId++;
    a->group = group;
    a->kind = kind;
    a->trigger = trigger;
    a->parts = std::move(parts);
    a->BuildShape();
    btTransform pose(ToBt(rotation), ToBt(position));
    // The zero mass is provisional; Configure sets the mass that fits the kind.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, a->shape.get());
    info.m_startWorldTransform = pose;
    a->body = std::make_unique<btRigidBody>(info);
    // Stays valid when `a` moves into the map, as the actor itself keeps its heap address.
    a->body->setUserPointer(a.get());
    impl->Configure(*a);
    impl->Add(*a);
    uint32_t id = a->id;
    impl->actors.emplace(id, std::move(a));
    return id;
}

void PhysicsScene::DestroyActor(uint32_t actor, std::vector<TriggerEvent>& leaves) {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    // Purged first, while the parts still tell which collider ids the actor had.
    for (const ShapePart& p : a->parts) impl->tracker.Purge(p.colliderId, leaves);
    impl->Remove(*a);
    impl->actors.erase(actor);
}

void PhysicsScene::SetParts(uint32_t actor, std::vector<ShapePart> parts, std::vector<TriggerEvent>& leaves) {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    for (const ShapePart& old : a->parts) {
        // Colliders present before and after keep their trigger touches: going from ids 3 and 4 to
        // 4 and 5 purges only 3.
        bool kept = std::any_of(parts.begin(), parts.end(),
                                [&](const ShapePart& p) { return p.colliderId == old.colliderId; });
        if (!kept) impl->tracker.Purge(old.colliderId, leaves);
    }
    btVector3 v = a->body->getLinearVelocity(), w = a->body->getAngularVelocity();
    // The body leaves the world before its shape is rebuilt, so the world holds no pairs made with
    // the old shape.
    impl->Remove(*a);
    a->parts = std::move(parts);
    a->BuildShape();
    a->body->setCollisionShape(a->shape.get());
    impl->Configure(*a);
    if (a->kind == ActorKind::Dynamic) {
        a->body->setLinearVelocity(v);
        a->body->setAngularVelocity(w);
    }
    impl->Add(*a);
}

void PhysicsScene::SetKind(uint32_t actor, ActorKind kind) {
    SceneActor* a = impl->Find(actor);
    // Returning early matters, as reinserting drops the body's existing contact pairs.
    if (!a || a->kind == kind) return;
    a->kind = kind;
    impl->Reinsert(*a);
}

void PhysicsScene::SetTrigger(uint32_t actor, bool trigger) {
    SceneActor* a = impl->Find(actor);
    if (!a || a->trigger == trigger) return;
    a->trigger = trigger;
    impl->Reinsert(*a);
}

void PhysicsScene::SetPose(uint32_t actor, const glm::vec3& position, const glm::quat& rotation) {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    btTransform pose(ToBt(rotation), ToBt(position));
    btRigidBody& b = *a->body;
    b.setWorldTransform(pose);
    // A kinematic body keeps its last step's pose as the interpolation pose: the step derives
    // its velocity from the difference.
    if (a->kind != ActorKind::Kinematic && a->kind != ActorKind::Animated) b.setInterpolationWorldTransform(pose);
    if (a->kind == ActorKind::Dynamic) b.activate(true);
    // Without this a wall moved by code would keep its old bounds, and pairs would be sought at
    // its former place.
    impl->world.updateSingleAabb(&b);
}

void PhysicsScene::GetPose(uint32_t actor, glm::vec3& position, glm::quat& rotation) const {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    const btTransform& t = a->body->getWorldTransform();
    position = ToGlm(t.getOrigin());
    rotation = ToGlm(t.getRotation());
}

bool PhysicsScene::Exists(uint32_t actor) const { return impl->Find(actor) != nullptr; }

ActorKind PhysicsScene::KindOf(uint32_t actor) const {
    SceneActor* a = impl->Find(actor);
    // An unknown id reads like a real static actor; Exists tells them apart.
    return a ? a->kind : ActorKind::Static;
}

size_t PhysicsScene::actorCount() const { return impl->actors.size(); }

void PhysicsScene::SetMass(uint32_t actor, float mass) {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    // Stored for any kind: a kinematic actor gets this mass when it later turns dynamic.
    a->mass = mass;
    if (a->kind == ActorKind::Dynamic) {
        impl->ApplyDynamics(*a);
        a->body->activate(true);
    }
}

void PhysicsScene::SetDrag(uint32_t actor, float drag, float angularDrag) {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    a->drag = drag;
    a->angularDrag = angularDrag;
    a->body->setDamping(impl->Damping(drag), impl->Damping(angularDrag));
}

void PhysicsScene::SetGravityEnabled(uint32_t actor, bool enabled) {
    SceneActor* a = impl->Find(actor);
    if (!a) return;
    a->gravity = enabled;
    if (a->kind == ActorKind::Dynamic) {
        impl->ApplyDynamics(*a);
        a->body->activate(true);
    }
}

glm::vec3 PhysicsScene::Velocity(uint32_t actor) const {
    SceneActor* a = impl->Find(actor);
    return a ? ToGlm(a->body->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsScene::AngularVelocity(uint32_t actor) const {
    SceneActor* a = impl->Find(actor);
    return a ? ToGlm(a->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsScene::SetVelocity(uint32_t actor, const glm::vec3& v) {
    if (SceneActor* a = impl->FindDynamic(actor)) {
        a->body->setLinearVelocity(ToBt(v));
        // A sleeping body is not integrated, so the new velocity would have no effect until
        // something else woke it.
        a->body->activate(true);
    }
}

void PhysicsScene::SetAngularVelocity(uint32_t actor, const glm::vec3& w) {
    if (SceneActor* a = impl->FindDynamic(actor)) {
        a->body->setAngularVelocity(ToBt(w));
        a->body->activate(true);
    }
}

void PhysicsScene::ApplyImpulse(uint32_t actor, const glm::vec3& impulse) {
    if (SceneActor* a = impl->FindDynamic(actor)) {
        a->body->applyCentralImpulse(ToBt(impulse));
        a->body->activate(true);
    }
}

void PhysicsScene::ApplyImpulseAt(uint32_t actor, const glm::vec3& impulse, const glm::vec3& worldPoint) {
    if (SceneActor* a = impl->FindDynamic(actor)) {
        // Bullet wants the point relative to the centre of mass.
        a->body->applyImpulse(ToBt(impulse), ToBt(worldPoint) - a->body->getCenterOfMassPosition());
        a->body->activate(true);
    }
}

void PhysicsScene::ApplyForce(uint32_t actor, const glm::vec3& force) {
    if (SceneActor* a = impl->FindDynamic(actor)) {
        // Acts over the next step, unlike an impulse: on 5 kg, a force of 50 adds 0.2 m/s in a
        // 0.02 s step, while an impulse of 50 adds 10 m/s at once.
        a->body->applyCentralForce(ToBt(force));
        a->body->activate(true);
    }
}

void PhysicsScene::ApplyForceAt(uint32_t actor, const glm::vec3& force, const glm::vec3& worldPoint) {
    if (SceneActor* a = impl->FindDynamic(actor)) {
        a->body->applyForce(ToBt(force), ToBt(worldPoint) - a->body->getCenterOfMassPosition());
        a->body->activate(true);
    }
}

float PhysicsScene::Mass(uint32_t actor) const {
    SceneActor* a = impl->FindDynamic(actor);
    return a ? a->body->getMass() : 0.0f;
}

bool PhysicsScene::IsAwake(uint32_t actor) const {
    SceneActor* a = impl->Find(actor);
    return a && a->body->isActive();
}

void PhysicsScene::WakeUp(uint32_t actor) {
    if (SceneActor* a = impl->FindDynamic(actor)) a->body->activate(true);
}

void PhysicsScene::Step(float dt) {
    if (dt <= 0.0f) return;
    // Zero substeps makes Bullet advance exactly once by dt, with no time carried over to the next
    // call.
    impl->world.stepSimulation(dt, 0, dt);
    moved.clear();
    // Awake is the test here, so a body lying still is listed until it falls asleep.
    for (SceneActor* a : impl->dynamics)
        if (a->body->isActive()) moved.push_back(a->id);

    // Trigger pairs: manifolds with a trigger side and a point at or below zero distance.
    // Pairs of sleeping actors keep their last manifold, so a body at rest stays inside.
    TriggerTracker& tracker = impl->tracker;
    tracker.BeginStep();
    int count = impl->dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
        const SceneActor* a = ActorOf(m->getBody0());
        const SceneActor* b = ActorOf(m->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        // The loop goes on after a touch, since further points may belong to other parts of the
        // same actors.
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0) continue;
            const ShapePart* pa = a->PartAt(pt.m_index0);
            const ShapePart* pb = b->PartAt(pt.m_index1);
            if (!pa || !pb) continue;
            // The trigger's collider goes first. If both sides are triggers, the pair is passed
            // once, with the flag set; in the other branch `b` must be the trigger, as pairs
            // without one were skipped.
            if (a->trigger)
                tracker.Touch(pa->colliderId, pb->colliderId, b->trigger);
            else
                tracker.Touch(pb->colliderId, pa->colliderId, false);
        }
    }
    tracker.EndStep(pendingEvents);
}

void PhysicsScene::PurgeCollider(uint32_t colliderId, std::vector<TriggerEvent>& leaves) {
    impl->tracker.Purge(colliderId, leaves);
}

bool PhysicsScene::Touching(uint32_t trigger, uint32_t other) const { return impl->tracker.Touching(trigger, other); }

void PhysicsScene::SetGravity(const glm::vec3& g) {
    impl->world.setGravity(ToBt(g));
    // Bullet's setGravity hands the value to awake bodies only, so it is set on the dynamic ones
    // here, and they are woken to react to it.
    for (SceneActor* a : impl->dynamics) {
        if (a->gravity) a->body->setGravity(ToBt(g));
        a->body->activate(true);
    }
}

glm::vec3 PhysicsScene::gravity() const { return ToGlm(impl->world.getGravity()); }

void PhysicsScene::SetStepTime(float dt) {
    if (dt <= 0.0f) return;
    impl->stepTime = dt;
    // Damping depends on the step time, so the stored values are worked out anew. Drag comes out
    // as intended only if Step is given this same dt.
    for (auto& [id, a] : impl->actors) a->body->setDamping(impl->Damping(a->drag), impl->Damping(a->angularDrag));
}

}  // namespace qm
