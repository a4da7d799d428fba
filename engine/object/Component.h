#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/object/Object.h"
#include "engine/sequence/Sequence.h"

namespace qm {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;

// Which lifecycle hooks a component type overrides. Computed at compile time by AddComponent,
// so the frame loop only calls components that have something to do in a phase.
enum HookBits : uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookStart = 1u << 3,
};

// A behaviour attached to a GameObject. Lifecycle guarantees:
// - Awake: once, when the component's object is first active in the hierarchy (for a scene load,
//   after every object of the scene exists and every scene field is set; all Awakes of a scene run
//   before any Start).
// - OnEnable: after Awake, and every time the component becomes active and enabled again.
// - Start: once, before the component's first FixedUpdate/Update, at the start-up stage of the
//   frame after it became active and enabled.
// - FixedUpdate: every fixed step (0.02 s of scaled time), before the physics step.
// - Update: every frame. LateUpdate: every frame after navigation and animation advanced.
// - OnDisable: when the component or its object stops being active and enabled; its sequences
//   and delayed calls are stopped at that moment.
// - OnDestroy: once, when the component or its object is destroyed (after OnDisable).
// - OnTriggerEnter/Exit: after the physics step, when this object's collider starts or stops
//   overlapping a trigger (or this trigger an object with a body or a character mover).
// - OnControllerColliderHit: on the mover's object, once per touched collider per Move.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Registered type name ("FirstPersonController"), empty for unregistered types.
    std::string_view TypeName() const;

    // Lookups relative to this component's object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Delayed and repeating calls of this component's own operation, on scaled game time.
    // They stop when the component is disabled, deactivated or destroyed.
    template <class T> void Invoke(void (T::*method)(), float delay) {
        ScheduleCall(static_cast<void (Component::*)()>(method), delay, -1.0f);
    }
    template <class T> void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        ScheduleCall(static_cast<void (Component::*)()>(method), delay, rate);
    }
    template <class T> void CancelInvoke(void (T::*method)()) {
        CancelCalls(static_cast<void (Component::*)()>(method));
    }
    void CancelInvoke() { CancelCalls(nullptr); }
    bool IsInvoking() const;

    // Timed sequences. The sequence's first step has already run inside the call that created it;
    // StartSequence hands it to the scheduler. It never outlives this component.
    SequenceHandle StartSequence(Sequence&& sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

private:
    friend class GameObject;
    friend class Runtime;
    void ScheduleCall(void (Component::*method)(), float delay, float rate);
    void CancelCalls(void (Component::*method)());

    GameObject* owner = nullptr;
    uint32_t hooks = 0;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enabledInWorld = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed = false;
    int phaseSlots[3] = {-1, -1, -1};  // index in the runtime's fixed/update/late lists
};

// Physics contact of the character mover with a collider, reported to the mover's components.
struct ControllerColliderHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
    glm::vec3 controllerVelocity{0.0f};
};

}  // namespace qm

// Template members of Component are defined in GameObject.h, which needs Component complete.
#include "engine/object/GameObject.h"
