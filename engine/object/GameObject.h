#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

namespace qm {

class Component;
class Scene;

// A scene object: name, tag, layer, active flag, components and a transform.
// Objects are owned by the runtime; create them with GameObject::Create or Instantiate and
// remove them with Destroy (which only queues; memory goes at the end of the frame).
class GameObject : public Object {
public:
    // New empty object in the current scene (active, "Untagged", layer 0).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Deep copy of a template (components copied through their registered fields), placed at
    // the given world pose. Awake/OnEnable of the copy run before this returns when it is active.
    static GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Destruction now-ish (end of this frame) or after a delay of scaled game time.
    static void Destroy(GameObject* obj, float delay = 0.0f);
    static void Destroy(Component* comp, float delay = 0.0f);
    // Immediately: hooks run and the object is gone from lookups at once.
    static void DestroyImmediate(GameObject* obj);

    // Lookups over active objects of the running scene(s).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType();

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Survives every later scene load (with its children).
    void DontDestroyOnLoad();
    bool survivesLoad() const { return survives; }
    bool pendingDestroy() const { return destroyQueued; }

    // Add a component built elsewhere (the scene loader's factories). Takes ownership.
    Component* AttachComponent(std::unique_ptr<Component> comp, uint32_t hookBits);

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    Transform xform{*this};
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool survives = false;
    bool destroyQueued = false;
};

template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= HookStart;
    return m;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto comp = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(comp), HookMaskOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : xform.Children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &xform; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : xform.Children()) {
        auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }
}  // namespace qm
