/*
 * Keeps operations by name and picks the one that fits a component. One registered for the
 * target's exact type wins; otherwise the first registered that accepts the target is taken.
 */
#include "engine/ui/Operations.h"

#include "engine/object/Component.h"

namespace qm {

std::unordered_map<std::string, std::vector<Operations::Info>>& Operations::Table() {
    // Built on first use, so Add works even during static initialisation.
    static std::unordered_map<std::string, std::vector<Info>> table;
    return table;
}

void Operations::Add(Info info) {
    std::vector<Info>& sameName = Table()[info.name];
    sameName.push_back(std::move(info));
}

const Operations::Info* Operations::Find(const Component& target, std::string_view name) {
    auto it = Table().find(std::string(name));
    if (it == Table().end()) return nullptr;
    const Info* inherited = nullptr;
    for (const Info& op : it->second) {
        if (op.type == std::type_index(typeid(target))) return &op;
        if (!inherited && op.accepts(target)) inherited = &op;
    }
    return inherited;
}

}  // namespace qm
