#pragma once

// Physics layers of the house that the minimap relies on, in free slots of the engine's table.
namespace worldlayers {

// Minimap icons (the enemy's arrow, the storey markers, the player's dot): drawn only by the
// minimap camera; player cameras leave this layer out.
inline constexpr const char* Minimap = "Minimap";
inline constexpr int MinimapIndex = 10;
// Roofs and top ceilings: hidden from the minimap camera so it looks into the house.
inline constexpr const char* Roof = "Roof";
inline constexpr int RoofIndex = 11;

}  // namespace worldlayers

// Names the two layers (at program start already; calling it again is harmless).
void RegisterWorldLayers();
