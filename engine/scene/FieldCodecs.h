#pragma once

// How each kind of scene-settable field is read from JSON and copied by Instantiate.
// Included by ComponentRegistry.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/object/Layers.h"

namespace qm::detail {

// Every number a component field takes is finite and no larger than this: the game's tunables
// (metres, seconds, pixels, degrees) stay far below it, and larger values break float maths.
constexpr double kMaxFieldMagnitude = 1e6;

std::string JsonTypeName(const nlohmann::json& j);
std::string NumberText(double v);
// A number within +-kMaxFieldMagnitude, else the field fails.
double ReadNumber(const nlohmann::json& j, FieldContext& ctx);
glm::quat EulerDegreesToQuat(const glm::vec3& euler);
std::shared_ptr<void> LoadAssetForField(std::type_index type, const nlohmann::json& j, FieldContext& ctx);

template <> struct FieldCodec<int> {
    static std::string Kind() { return "int"; }
    static void Set(int& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected an integer, got " + JsonTypeName(j));
        // Unsigned values above the signed range read as negative: test both ways.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > INT32_MAX
                                   : j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)
            ctx.Fail("expected an integer from " + std::to_string(INT32_MIN) + " to " +
                     std::to_string(INT32_MAX) + ", got " + j.dump());
        v = static_cast<int>(j.get<int64_t>());
    }
    static void Copy(const int& s, int& d, const FieldContext&) { d = s; }
};

// Layer masks: an integer, or a list of layer names.
template <> struct FieldCodec<uint32_t> {
    static std::string Kind() { return "layer mask"; }
    static void Set(uint32_t& v, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_number_unsigned() || j.is_number_integer()) {
            if (j.is_number_unsigned() ? j.get<uint64_t>() > UINT32_MAX : j.get<int64_t>() < 0)
                ctx.Fail("expected a layer mask from 0 to " + std::to_string(UINT32_MAX) + ", got " +
                         j.dump());
            v = static_cast<uint32_t>(j.get<uint64_t>());
            return;
        }
        if (!j.is_array()) ctx.Fail("expected a layer mask (integer or list of layer names), got " + JsonTypeName(j));
        v = 0;
        for (auto& e : j) {
            if (!e.is_string()) ctx.Fail("expected a layer name in the mask, got " + JsonTypeName(e));
            int layer = Layers::NameToLayer(e.get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer \"" + e.get<std::string>() + "\"");
            v |= 1u << layer;
        }
    }
    static void Copy(const uint32_t& s, uint32_t& d, const FieldContext&) { d = s; }
};

template <> struct FieldCodec<float> {
    static std::string Kind() { return "float"; }
    static void Set(float& v, const nlohmann::json& j, FieldContext& ctx) {
        v = static_cast<float>(ReadNumber(j, ctx));
    }
    static void Copy(const float& s, float& d, const FieldContext&) { d = s; }
};

template <> struct FieldCodec<bool> {
    static std::string Kind() { return "bool"; }
    static void Set(bool& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonTypeName(j));
        v = j.get<bool>();
    }
    static void Copy(const bool& s, bool& d, const FieldContext&) { d = s; }
};

template <> struct FieldCodec<std::string> {
    static std::string Kind() { return "text"; }
    static void Set(std::string& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a text, got " + JsonTypeName(j));
        v = j.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& d, const FieldContext&) { d = s; }
};

template <int N> struct VecCodec {
    template <class V> static void Set(V& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array() || j.size() != N) ctx.Fail("expected a list of " + std::to_string(N) + " numbers, got " + JsonTypeName(j));
        for (int i = 0; i < N; ++i) v[i] = static_cast<float>(ReadNumber(j[i], ctx));
    }
};

template <> struct FieldCodec<glm::vec2> {
    static std::string Kind() { return "vec2"; }
    static void Set(glm::vec2& v, const nlohmann::json& j, FieldContext& ctx) { VecCodec<2>::Set(v, j, ctx); }
    static void Copy(const glm::vec2& s, glm::vec2& d, const FieldContext&) { d = s; }
};
template <> struct FieldCodec<glm::vec3> {
    static std::string Kind() { return "vec3"; }
    static void Set(glm::vec3& v, const nlohmann::json& j, FieldContext& ctx) { VecCodec<3>::Set(v, j, ctx); }
    static void Copy(const glm::vec3& s, glm::vec3& d, const FieldContext&) { d = s; }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<glm::vec4> {
    static std::string Kind() { return "colour"; }
    static void Set(glm::vec4& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const glm::vec4& s, glm::vec4& d, const FieldContext&) { d = s; }
};
// Rotations: Euler angles in degrees [x, y, z] (applied y, then x, then z), or a quaternion [w, x, y, z] as {"quat": [...]}.
template <> struct FieldCodec<glm::quat> {
    static std::string Kind() { return "rotation"; }
    static void Set(glm::quat& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const glm::quat& s, glm::quat& d, const FieldContext&) { d = s; }
};

// References to scene objects: "#id" of an object of the same file, or null.
template <> struct FieldCodec<Ref<GameObject>> {
    static std::string Kind() { return "object"; }
    static void Set(Ref<GameObject>& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const Ref<GameObject>& s, Ref<GameObject>& d, const FieldContext& ctx) {
        d = ctx.MapCopied(s.get());
    }
};
template <> struct FieldCodec<Ref<Transform>> {
    static std::string Kind() { return "transform"; }
    static void Set(Ref<Transform>& v, const nlohmann::json& j, FieldContext& ctx);
    static void Copy(const Ref<Transform>& s, Ref<Transform>& d, const FieldContext& ctx) {
        GameObject* o = s ? ctx.MapCopied(&s->gameObject()) : nullptr;
        d = o ? &o->transform() : nullptr;
    }
};

GameObject* ResolveObjectRef(const nlohmann::json& j, FieldContext& ctx, const std::string& what);

// References to a component on a scene object: "#id" names the object; the field's type picks
// the component.
template <class C> struct FieldCodec<Ref<C>> {
    static_assert(std::is_base_of_v<Component, C>);
    static std::string Kind() { return "component"; }
    static void Set(Ref<C>& v, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a reference \"#id\", got " + JsonTypeName(j));
        std::string id = j.get<std::string>();
        Ref<C>* target = &v;
        // Resolved once every object of the file exists; components are already attached then.
        ctx.Defer([target, j, &ctx] {
            GameObject* o = ResolveObjectRef(j, ctx, "component");
            if (!o && ctx.LeavesUnknownIds()) return;
            C* c = o ? o->GetComponent<C>() : nullptr;
            if (!c) ctx.Fail("object " + j.get<std::string>() + " has no component of the required type");
            *target = c;
        });
    }
    static void Copy(const Ref<C>& s, Ref<C>& d, const FieldContext& ctx) {
        if (!s) {
            d = nullptr;
            return;
        }
        GameObject* o = ctx.MapCopied(&s->gameObject());
        if (o == &s->gameObject()) {
            d = s;
            return;
        }
        // Same index among the components of that type on the copy.
        auto srcList = s->gameObject().template GetComponents<C>();
        auto dstList = o->template GetComponents<C>();
        d = nullptr;
        for (size_t i = 0; i < srcList.size() && i < dstList.size(); ++i)
            if (srcList[i] == s.get()) d = dstList[i];
    }
};

// Assets: a path relative to the assets folder ("sounds/door.wav", "prefabs/door.json").
template <class A> struct FieldCodec<std::shared_ptr<A>> {
    static std::string Kind() { return "asset"; }
    static void Set(std::shared_ptr<A>& v, const nlohmann::json& j, FieldContext& ctx) {
        v = std::static_pointer_cast<A>(LoadAssetForField(std::type_index(typeid(A)), j, ctx));
    }
    static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const FieldContext&) { d = s; }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static std::string Kind() { return "array of " + FieldCodec<E>::Kind(); }
    static void Set(std::vector<E>& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + JsonTypeName(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<E>::Set(v[i], j[i], ctx);
    }
    static void Copy(const std::vector<E>& s, std::vector<E>& d, const FieldContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(s[i], d[i], ctx);
    }
};

}  // namespace qm::detail
