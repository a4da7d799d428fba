#pragma once

#include <memory>

namespace qm {

// Shared flag that turns false when an object or component is destroyed, so that
// references held by other components read as empty afterwards instead of dangling.
struct Lifetime {
    bool alive = true;
};

// A non-owning reference to an engine object (GameObject, Transform or a Component).
// It compares equal to nullptr once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p) {
        if (p) life = p->LifetimeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (ptr && life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr = nullptr;
    std::shared_ptr<Lifetime> life;
};

}  // namespace qm
