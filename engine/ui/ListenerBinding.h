#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

// A listener of an interface event written in the scene file: which component of which object
// to call, and the operation's name (registered with Operations) and its int argument:
//   "onClickBindings": [{"target": "#menu", "component": "MainMenuScript",
//                        "operation": "LoadLevel", "argument": 5}]
// The scene loader checks every part when the scene loads, so a misspelt name fails the load
// with the file, object and field named.
struct ListenerBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    bool hasArgument = false;
    int argument = 0;

    // The call this binding makes, aimed at the target's component as it is now; an empty
    // function when the target object, its component or the operation is missing.
    std::function<void()> Bind() const;
    // The first component on obj registered under that type name.
    static Component* FindComponent(const GameObject& obj, const std::string& typeName);

    // Adds the calls of every binding that resolves as scene listeners of an event.
    template <class Event>
    static void BindAll(const std::vector<ListenerBinding>& bindings, Event& event) {
        for (const ListenerBinding& b : bindings)
            if (auto call = b.Bind()) event.AddSceneListener(std::move(call));
    }
};

namespace detail {
template <>
struct FieldCodec<ListenerBinding> {
    static std::string Kind() { return "listener"; }
    static void Set(ListenerBinding& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const ListenerBinding& s, ListenerBinding& d, const FieldContext& ctx) {
        d = s;
        d.target = ctx.MapCopied(s.target.get());
    }
};
}  // namespace detail

}  // namespace qm
