/*
 * Turns listener entries of a scene file into callable functions. The codec's Set checks the
 * JSON's shape and the component type at once, and defers whatever needs the target object. Bind
 * looks up target, component and operation afresh, so it finds nothing until the deferred step has
 * stored the target.
 */
#include "engine/ui/ListenerBinding.h"

#include "engine/ui/Operations.h"

namespace qm {

// Compares the component's own type name, so asking for a base type does not find a derived one.
Component* ListenerBinding::FindComponent(const GameObject& obj, const std::string& typeName) {
    for (const auto& c : obj.Components())
        if (c->IsAlive() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

std::function<void()> ListenerBinding::Bind() const {
    GameObject* obj = target.get();
    Component* comp = obj ? FindComponent(*obj, component) : nullptr;
    const Operations::Info* op = comp ? Operations::Find(*comp, operation) : nullptr;
    if (!op) return {};
    // The closure asks the Ref on each call and does nothing when it yields null. It copies
    // op->call because op points into a table whose entries can move when more operations are
    // added.
    Ref<Component> ref(comp);
    std::function<void(Component&, int)> call = op->call;
    int arg = argument;
    return [ref, call, arg] {
        if (Component* c = ref.get()) call(*c, arg);
    };
}

namespace detail {

void FieldCodec<ListenerBinding>::Set(ListenerBinding& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object())
        ctx.Fail("expected a listener {target, component, operation[, argument]}, got " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" &&
            it.key() != "argument")
            ctx.Fail("unknown listener key \"" + it.key() + "\"");
    for (const char* key : {"target", "component", "operation"})
        if (!j.contains(key) || !j[key].is_string())
            ctx.Fail(std::string("listener needs a text \"") + key + "\"");
    v.component = j["component"].get<std::string>();
    v.operation = j["operation"].get<std::string>();
    v.hasArgument = j.contains("argument");
    if (v.hasArgument) {
        const nlohmann::json& a = j["argument"];
        // Unsigned values are compared as uint64_t, since 18446744073709551615 read as int64_t
        // would be -1 and pass the range check.
        if (!a.is_number_integer() ||
            (a.is_number_unsigned() ? a.get<uint64_t>() > INT32_MAX
                                    : a.get<int64_t>() < INT32_MIN || a.get<int64_t>() > INT32_MAX))
            ctx.Fail("listener argument must be an integer from " + std::to_string(INT32_MIN) + " to " +
                     std::to_string(INT32_MAX) + ", got " + a.dump());
        v.argument = static_cast<int>(a.get<int64_t>());
    }
    // Needs no object, so it can run before the targets exist.
    if (!ComponentRegistry::Find(v.component))
        ctx.Fail("listener names unknown component type \"" + v.component + "\"");

    // The deferred check holds the addresses of v and ctx, so both must stay in place until it
    // runs; the target's JSON is copied.
    ListenerBinding* binding = &v;
    nlohmann::json targetJson = j["target"];
    // Targets may come later in the file; check them once every object exists.
    ctx.Defer([binding, targetJson, &ctx] {
        GameObject* obj = ResolveObjectRef(targetJson, ctx, "listener target");
        if (!obj && ctx.LeavesUnknownIds()) return;  // a prefab's listener on its user's object
        if (!obj) ctx.Fail("listener target " + targetJson.get<std::string>() + " not found");
        Component* comp = ListenerBinding::FindComponent(*obj, binding->component);
        if (!comp)
            ctx.Fail("listener target " + targetJson.get<std::string>() + " has no " + binding->component);
        const Operations::Info* op = Operations::Find(*comp, binding->operation);
        if (!op)
            ctx.Fail(binding->component + " has no operation \"" + binding->operation + "\" for listeners");
        if (op->takesInt && !binding->hasArgument)
            ctx.Fail(binding->component + "." + binding->operation + " needs an integer \"argument\"");
        if (!op->takesInt && binding->hasArgument)
            ctx.Fail(binding->component + "." + binding->operation + " takes no argument");
        binding->target = obj;
    });
}

}  // namespace detail
}  // namespace qm
