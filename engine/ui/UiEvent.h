#pragma once

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {

// An interface event (a click, a press, a new slider value) with two kinds of listeners:
// - scene-bound ones, declared in the scene file and bound when the element starts; they live
//   as long as the element and RemoveAllListeners leaves them alone;
// - run-time ones, added by code with AddListener and removed together by RemoveAllListeners.
// Invoke calls the scene-bound listeners first, in scene order, then the run-time ones in the
// order they were added. Listeners may add or remove listeners (or hide the element) while the
// event runs: the ones called are those present when Invoke began, and a run-time listener
// removed by an earlier one in the same run is skipped.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        Entry e;
        e.listener = std::move(listener);
        e.generation = generation;
        runtime.push_back(std::move(e));
    }
    // A component's operation; skipped once that component has been destroyed. Kept without a
    // std::function (a reference and a member pointer do not fit its small buffer), so code that
    // binds and unbinds a button every time something comes into view allocates nothing.
    template <class T>
    void AddListener(T* target, void (T::*operation)(Args...)) {
        static_assert(sizeof(operation) <= sizeof(Entry::operation), "member pointer too large");
        Entry e;
        e.target = Ref<Component>(target);
        std::memcpy(e.operation, &operation, sizeof(operation));
        e.call = [](Component* c, const unsigned char* op, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, op, sizeof(m));
            (static_cast<T*>(c)->*m)(args...);
        };
        e.generation = generation;
        runtime.push_back(std::move(e));
    }
    void RemoveAllListeners() {
        runtime.clear();
        ++generation;
    }
    int runtimeListenerCount() const { return static_cast<int>(runtime.size()); }

    // Scene-bound listeners; they ignore the event's arguments (each carries its own).
    void AddSceneListener(std::function<void()> listener) { scene.push_back(std::move(listener)); }
    int sceneListenerCount() const { return static_cast<int>(scene.size()); }

    void Invoke(Args... args) {
        std::vector<std::function<void()>> sceneNow = scene;
        std::vector<Entry> runtimeNow = runtime;
        for (auto& listener : sceneNow) listener();
        for (auto& entry : runtimeNow) {
            if (entry.generation != generation) continue;
            if (entry.call) {
                if (Component* c = entry.target.get()) entry.call(c, entry.operation, args...);
            } else {
                entry.listener(args...);
            }
        }
    }

private:
    // RemoveAllListeners bumps the generation, so entries of an older one are gone.
    struct Entry {
        Listener listener;
        // Or a component's operation: the component, the member pointer's bytes and a caller.
        Ref<Component> target;
        void (*call)(Component*, const unsigned char*, Args...) = nullptr;
        alignas(void (Component::*)()) unsigned char operation[2 * sizeof(void*)] = {};
        unsigned generation = 0;
    };
    std::vector<std::function<void()>> scene;
    std::vector<Entry> runtime;
    unsigned generation = 0;
};

// A button's click (and its press and release).
using ButtonClickedEvent = UiEvent<>;

}  // namespace qm
