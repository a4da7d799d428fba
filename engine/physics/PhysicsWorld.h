#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/EngineSystem.h"

namespace qm {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The physics service of the running game: keeps the colliders, bodies and movers of active
// objects in a PhysicsScene, pushes objects moved by code into it before each step, writes
// simulated poses back after it, and delivers trigger enter/leave and mover contacts to the
// components once the step is over. Gravity (0, -9.81, 0).
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    bool queriesHitTriggers = true;
    // Collider wireframes into debugLines() after every step; off by default.
    bool debugDraw = false;
    const DebugLines& debugLines() const { return lines; }

    void PhysicsStep(float dt) override;
    void AfterPhysicsStep() override;
    void OnObjectDeactivating(GameObject& obj) override;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                    const Transform* caster = nullptr);
    // Pushes every object moved by code into the physics world now.
    void SyncTransforms();

    // Pieces of the house that have never moved are looked at every kStillEvery-th step (each
    // step a different share of them); everything else every step. A door leaf's first swing
    // thus reaches the physics world at most this many steps late, and then every step.
    static constexpr uint32_t kStillEvery = 4;

    PhysicsScene& scene() { return physics; }
    Collider* FindCollider(uint32_t colliderId) const;
    // Actors of the colliders and bodies on an object and its descendants (the mover skips them).
    void AppendActorsUnder(const Transform& root, std::vector<uint32_t>& out) const;
    size_t colliderCount() const { return watch.size(); }

    // Called by the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RefreshCollider(Collider& c);
    void ForgetCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ApplyBody(Rigidbody& rb);
    void QueueControllerHit(CharacterController& mover, const ControllerColliderHit& hit);
    void PlaceMover(CharacterController& mover, const glm::vec3& capsuleCenter);

private:
    // What the per-step check of a collider reads, kept together so that checking the whole
    // house touches little memory.
    struct Watch {
        Collider* collider = nullptr;
        const GameObject* object = nullptr;
        const Transform* xform = nullptr;
        uint32_t version = 0;     // transform version last pushed to the physics world
        int layer = 0;
        bool partOfBody = false;  // one of a body's shapes (not a trigger carried by it)
        bool still = false;       // a piece of the house that has never moved
    };
    Watch& W(const Collider& c);
    std::vector<uint32_t> castIgnored;  // a caster's own actors, during one SphereCast

    // AppendActorsUnder's last answers: the player's subtree is asked for twice a step (its
    // ground probe and its mover). One stays true while no actor came or went (actorChanges)
    // and no transform changed parents.
    struct SubtreeActors {
        const Transform* root = nullptr;
        uint64_t actors = 0, hierarchy = 0;
        std::vector<uint32_t> ids;
    };
    mutable SubtreeActors subtreeCache[2];
    mutable size_t nextSubtreeSlot = 0;
    uint64_t actorChanges = 1;  // bumped whenever a collider or body gets or loses its actor
    void CollectActorsUnder(const Transform& root, std::vector<uint32_t>& out) const;

    struct QueuedHit {
        Ref<CharacterController> mover;
        Ref<Collider> collider;
        ControllerColliderHit hit;
    };

    Rigidbody* ResolveBody(const Collider& c) const;
    void Place(Collider& c);
    void Detach(Collider& c);
    void Replace(Collider& c);
    void PushPose(Collider& c);
    ShapePart PartOf(const Collider& c, const Transform* frame) const;
    ShapePart OwnPart(const Collider& c) const;
    std::vector<ShapePart> PartsOf(const Rigidbody& rb);
    void MarkDirty(Rigidbody& rb);
    void Settle();
    void SyncCollider(Watch& w);
    void Sync(bool everything);
    void SyncBody(Rigidbody& rb);
    bool SamePlacementOf(const Collider& c, const Rigidbody& rb) const;
    void WriteBack();
    void Deliver(const TriggerEvent& e);
    void SendTrigger(GameObject& to, Collider& other, bool entered);

    PhysicsScene physics;
    std::vector<Watch> watch;          // one per registered collider
    std::vector<Rigidbody*> bodies;    // registered
    // Ids are never reused, so a stale id finds nothing; both maps hold only the living, so
    // they do not grow with every scene load.
    std::unordered_map<uint32_t, Ref<Collider>> byId;       // collider id -> collider
    std::unordered_map<uint32_t, Rigidbody*> bodyByActor;  // actor id -> body, for write-back
    uint32_t nextColliderId = 1;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<TriggerEvent> immediate;  // leaves of colliders that left the world
    std::vector<QueuedHit> hits;
    std::vector<QueuedHit> dueHits;          // scratch of AfterPhysicsStep
    std::vector<TriggerEvent> dueEvents;     // scratch of AfterPhysicsStep
    std::vector<Ref<Component>> hitReceivers;  // scratch of AfterPhysicsStep
    std::deque<std::vector<Ref<Component>>> triggerReceivers;  // scratch of SendTrigger, per depth
    size_t triggerDepth = 0;
    DebugLines lines;
    bool delivering = false;
    uint32_t nextGroup = 1;
    uint32_t stepCount = 0;
};

}  // namespace qm
