/*
 * Looks up component types by name and names by C++ type, in two static tables that Register fills
 * together.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace qm {

std::unordered_map<std::string, ComponentTypeInfo>& ComponentRegistry::Types() {
    // Built on first use, because QM_COMPONENT registers from static initialisers, whose order
    // across source files is not fixed.
    static std::unordered_map<std::string, ComponentTypeInfo> types;
    return types;
}

std::unordered_map<std::type_index, std::string>& ComponentRegistry::NamesByType() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(std::string(name));
    return it == Types().end() ? nullptr : &it->second;
}

const std::string& ComponentRegistry::NameOf(const Component& c) {
    static const std::string empty;
    // Matches the exact type: an unregistered subclass of a registered type gets the empty name.
    auto it = NamesByType().find(std::type_index(typeid(c)));
    return it == NamesByType().end() ? empty : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, info] : Types()) out.push_back(name);
    // Hash order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

}  // namespace qm
