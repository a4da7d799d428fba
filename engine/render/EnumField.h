#pragma once

// Scene fields of enum type, written in scene files by name ("shape": "sphere").
// Specialise EnumNames<E> with a `values` table in the .cpp that registers the field.

#include "engine/scene/ComponentRegistry.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::values;
};

// The scene-file name of an enum value ("" when the table lacks it).
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::values)
        if (v == value) return name;
    return {};
}

namespace detail {

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string Kind() {
        std::string kind = "one of";
        for (const auto& entry : EnumNames<E>::values) kind.append(" ").append(entry.first);
        return kind;
    }
    static void Set(E& v, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_string())
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == j.get<std::string>()) {
                    v = value;
                    return;
                }
        std::string message = "expected ";
        message.append(Kind()).append(", got ");
        if (j.is_string())
            message.append("\"").append(j.get<std::string>()).append("\"");
        else
            message.append(JsonTypeName(j));
        ctx.Fail(message);
    }
    static void Copy(const E& s, E& d, const FieldContext&) { d = s; }
};

}  // namespace detail
}  // namespace qm
