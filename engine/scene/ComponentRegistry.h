#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/Assets.h"

namespace qm {

// What the scene loader needs while it sets fields: object ids of the file being read, and
// where to report errors.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Object with the given scene id ("#id" in files), or nullptr.
    virtual GameObject* ResolveObject(const std::string& id) const = 0;
    // True while a prefab is checked on its own: a reference to an id it does not hold is left
    // for the scene that places it.
    virtual bool LeavesUnknownIds() const { return false; }
    // Defers a reference until every object of the file exists.
    virtual void Defer(std::function<void()> fn) = 0;
    // Throws SceneError naming file, object and field.
    [[noreturn]] virtual void Fail(const std::string& message) const = 0;
    // Maps an object of an Instantiate template to its copy (itself when outside the template).
    virtual GameObject* MapCopied(GameObject* original) const { return original; }
};

// One scene-settable field of a component type.
struct FieldInfo {
    std::string name;
    std::string kind;  // "int", "float", "bool", "text", "vec3", "colour", "object", "component:Slider", "asset", "array of ..."
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> set;
    std::function<void(const Component& from, Component& to, const FieldContext&)> copy;
};

struct ComponentTypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view field) const;
};

namespace detail {
template <class V> struct FieldCodec;  // defined in FieldCodecs.h
}

// Every component type that scenes may name registers a factory and its fields here.
class ComponentRegistry {
public:
    template <class T> class Builder {
    public:
        explicit Builder(ComponentTypeInfo& info) : info(info) {}
        // The member may belong to a base class of T (shared fields of interface graphics, say).
        template <class V, class B> Builder& Field(const std::string& name, V B::*member) {
            static_assert(std::is_base_of_v<B, T>, "field of an unrelated class");
            return FieldAt<V>(name, [member](T& t) -> V& { return static_cast<B&>(t).*member; });
        }
        // A field reached through an accessor (members of an owned plain object).
        template <class V, class F> Builder& FieldAt(const std::string& name, F accessor) {
            FieldInfo f;
            f.name = name;
            f.kind = detail::FieldCodec<V>::Kind();
            f.set = [accessor, name](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                detail::FieldCodec<V>::Set(accessor(static_cast<T&>(c)), j, ctx);
            };
            f.copy = [accessor](const Component& from, Component& to, const FieldContext& ctx) {
                V& dst = accessor(static_cast<T&>(to));
                const V& src = accessor(const_cast<T&>(static_cast<const T&>(from)));
                detail::FieldCodec<V>::Copy(src, dst, ctx);
            };
            info.fields.push_back(std::move(f));
            return *this;
        }

    private:
        ComponentTypeInfo& info;
    };

    template <class T> static Builder<T> Register(std::string_view name) {
        ComponentTypeInfo& info = Types()[std::string(name)];
        info.name = std::string(name);
        NamesByType()[std::type_index(typeid(T))] = info.name;
        info.make = [] { return std::make_unique<T>(); };
        info.hooks = HookMaskOf<T>();
        info.fields.clear();
        return Builder<T>(info);
    }

    static const ComponentTypeInfo* Find(std::string_view name);
    static const std::string& NameOf(const Component& c);
    static std::vector<std::string> Names();

private:
    static std::unordered_map<std::string, ComponentTypeInfo>& Types();
    static std::unordered_map<std::type_index, std::string>& NamesByType();
};

}  // namespace qm

#include "engine/scene/FieldCodecs.h"

// Registers a component type under its class name, with its fields, at program start:
//   QM_COMPONENT(DoorContrScript, r.Field("isOpen", &DoorContrScript::isOpen));
// The type name is also what Component::TypeName() reports.
#define QM_COMPONENT(Type, ...)                                                         \
    namespace {                                                                         \
    [[maybe_unused]] const bool qmRegistered_##Type = [] {                              \
        [[maybe_unused]] auto r = ::qm::ComponentRegistry::Register<Type>(#Type);       \
        __VA_ARGS__;                                                                    \
        return true;                                                                    \
    }();                                                                                \
    }
