/*
 * Maps layer indices 0 to 31 to names and back over a single table, built on first use. GetMask
 * resolves its names through NameToLayer, so a SetName call affects later lookups and masks.
 */
#include "engine/object/Layers.h"

namespace qm {

std::array<std::string, Layers::Count>& Layers::Names() {
    // Engine-defined layers first, as engines of this kind number them; the game names the rest.
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty query would otherwise match one of them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= Count) return empty;
    return Names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // The -1 of an unknown name must not reach the shift. "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[layer] = std::move(name);
}

}  // namespace qm
