#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// 32 named physics layers. Layer 2 is the one rays ignore by default.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int IgnoreRaycast = 2;

    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Mask with the bits of the named layers set; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
    static constexpr uint32_t AllLayers = ~0u;

    // The game's layer table: index -> name. Set once at start from assets/layers.json or code.
    static void SetName(int layer, std::string name);

private:
    static std::array<std::string, Count>& Names();
};

// Object tags the engine itself knows.
namespace Tags {
inline constexpr const char* Untagged = "Untagged";
}

}  // namespace qm
