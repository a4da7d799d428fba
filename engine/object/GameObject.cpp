/*
 * Creates, finds and destroys objects through the Runtime and carries activation down the
 * hierarchy. An object is active when its own flag and its parent's state both are; a change runs
 * the component hooks here first and then descends to the children. Hooks are game code that may
 * call back into these methods, so state is written before each hook and checked again after it.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/object/Component.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"

namespace qm {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* obj = Runtime::Get().CreateObject(std::move(name));
    if (parent) obj->xform.SetParent(parent, false);
    return obj;
}

GameObject* GameObject::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                    Transform* parent) {
    GameObject* copy = SceneLoader::Clone(original, parent);
    copy->transform().SetPositionAndRotation(position, rotation);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    return SceneLoader::Clone(original, parent);
}

void GameObject::Destroy(GameObject* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    Runtime::Get().QueueDestroy(obj, Time::timeAsDouble() + delay);
    // Only an immediate request marks the object. With a delay of 0.5 at time 12.0 it is queued
    // for 12.5 and stays unmarked.
    if (delay <= 0.0f) obj->destroyQueued = true;
}

void GameObject::Destroy(Component* comp, float delay) {
    if (!comp || !comp->IsAlive()) return;
    Runtime::Get().QueueDestroy(comp, Time::timeAsDouble() + delay);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (obj && obj->IsAlive()) Runtime::Get().DestroyNow(obj);
}

// Scans the Runtime's objects in their order and returns the first match, so with duplicate names
// that order decides. Inactive objects are not found.
GameObject* GameObject::Find(std::string_view n) {
    for (GameObject* o : Runtime::Get().Objects())
        if (o->activeInHierarchy() && o->name == n && o->IsAlive()) return o;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (GameObject* o : Runtime::Get().Objects())
        if (o->activeInHierarchy() && o->tag == t && o->IsAlive()) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* o : Runtime::Get().Objects())
        if (o->activeInHierarchy() && o->tag == t && o->IsAlive()) out.push_back(o);
    return out;
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    // A root counts as having an active parent. Under an inactive parent only the object's own
    // flag changes and no hook runs.
    UpdateActiveInHierarchy(xform.parent() ? xform.parent()->gameObject().activeInHierarchy() : true);
}

void GameObject::DontDestroyOnLoad() {
    // Survival belongs to a root object; a child survives with its root.
    xform.root()->gameObject().survives = true;
}

// Takes ownership. Unless activation is deferred, Awake and OnEnable run before this returns if
// the object is active, so owner and hooks are set and the component is stored first.
Component* GameObject::AttachComponent(std::unique_ptr<Component> comp, uint32_t hookBits) {
    comp->owner = this;
    comp->hooks = hookBits;
    Component* raw = comp.get();
    components.push_back(std::move(comp));
    if (activeInHierarchyFlag && !Runtime::Get().activationDeferred()) ActivateComponent(*raw);
    return raw;
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroyed) return;
    if (!c.awoken) {
        // Set before the call, so that toggling the component or object inside Awake cannot run
        // Awake a second time.
        c.awoken = true;
        c.Awake();
        // Awake may have deactivated the object or disabled the component.
        if (!activeInHierarchyFlag || c.destroyed) return;
    }
    // If Awake switched the component off and on again, OnEnable has already run and this test
    // prevents a repeat.
    if (c.enabledFlag && !c.enabledInWorld) {
        c.enabledInWorld = true;
        c.OnEnable();
        Runtime::Get().OnComponentActivated(c);
    }
}

void GameObject::DeactivateComponent(Component& c) {
    if (!c.enabledInWorld) return;
    // Cleared before OnDisable, so a nested deactivation returns early and the hook runs once.
    c.enabledInWorld = false;
    Runtime::Get().OnComponentDeactivated(c);
    c.OnDisable();
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelfFlag;
    // Stops the descent where nothing changes: a child switched off by its own flag stays inactive
    // when its parent becomes active, and its subtree is not visited.
    if (now == activeInHierarchyFlag) return;
    activeInHierarchyFlag = now;
    if (!now) {
        Runtime::Get().NotifyObjectDeactivating(*this);
        for (auto& c : components) DeactivateComponent(*c);
    } else if (!Runtime::Get().activationDeferred()) {
        // Index loop: a hook may add components to this object.
        for (size_t i = 0; i < components.size() && activeInHierarchyFlag; ++i) ActivateComponent(*components[i]);
    }
    // Over a copy: a hook may reparent children. A button group's few children are copied on
    // the stack, so showing and hiding the interface allocates nothing.
    const std::vector<Transform*>& live = xform.Children();
    constexpr size_t kOnStack = 16;
    if (live.size() <= kOnStack) {
        std::array<Transform*, kOnStack> copy;
        // The count is fixed here because live refers to the actual child list, which a hook may
        // change.
        const size_t n = live.size();
        std::copy(live.begin(), live.end(), copy.begin());
        // Passes the current flag, not the value computed above: a hook may have flipped it, and
        // children already updated by that nested call then return at once.
        for (size_t i = 0; i < n; ++i) copy[i]->gameObject().UpdateActiveInHierarchy(activeInHierarchyFlag);
        return;
    }
    for (Transform* child : std::vector<Transform*>(live)) child->gameObject().UpdateActiveInHierarchy(activeInHierarchyFlag);
}

}  // namespace qm
