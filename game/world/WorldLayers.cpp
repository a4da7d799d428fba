#include "game/world/WorldLayers.h"

#include "engine/object/Layers.h"

void RegisterWorldLayers() {
    qm::Layers::SetName(worldlayers::MinimapIndex, worldlayers::Minimap);
    qm::Layers::SetName(worldlayers::RoofIndex, worldlayers::Roof);
}

namespace {
// Scene files name these layers, so they must exist before the first scene loads.
[[maybe_unused]] const bool worldLayersRegistered = [] {
    RegisterWorldLayers();
    return true;
}();
}  // namespace
