#pragma once

// Scene fields of enum type, written in scene files by name ("shape": "sphere").
// Specialise EnumNames<E> with a `values` table in the .cpp that registers the field.

#include "engine/scene/ComponentRegistry.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

template <class E> struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::values; };

// The scene-file name of an enum value ("" when the table lacks it).
template <NamedEnum E> std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::values)
        if (v == value) return name;
    return {};
}

namespace detail {

template <NamedEnum E> struct FieldCodec<E> {
    static std::string Kind() {
        std::string kind = "one of";
        for (const auto& entry : EnumNames<E>::values) kind += std::string(" ") + std::string(entry.first);
        return kind;
    }
    static void Set(E& v, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_string())
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == j.get<std::string>()) {
                    v = value;
                    return;
                }
        ctx.Fail("expected " + Kind() + ", got " + (j.is_string() ? "\"" + j.get<std::string>() + "\"" : JsonTypeName(j)));
    }
    static void Copy(const E& s, E& d, const FieldContext&) { d = s; }
};

}  // namespace detail
}  // namespace qm
