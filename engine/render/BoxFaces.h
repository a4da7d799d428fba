#pragma once

#include "engine/render/CameraProjection.h"
#include "engine/render/LightData.h"
#include "engine/render/SceneDraw.h"

#include <vector>

namespace qm {

// The faces of an axis-aligned box drawn one by one, each shaded only with the lights in front
// of it. A house's walls and slabs are such boxes; the lamps of the rooms on both sides of a
// wall reach its box, but each lights one face, and a light behind a flat face adds exactly
// nothing to it. Every per-pixel light costs a large share of a software GL frame, so a face lit
// by its own lights shows the same picture for much less. Faces are numbered as the box mesh
// stores them: 2 * axis + (1 for the positive side) in the box's own axes.
class BoxFaces {
public:
    // Scaled and moved only (no turn): each local axis along its own world axis.
    static bool AxisAligned(const SceneDraw& draw);
    // An axis-aligned box large enough that the pixels saved pay for the extra draws (on
    // software GL each draw costs the main thread too): walls and slabs, not furniture.
    static constexpr float MinExtent = 3.0f;  // metres, its longest side
    static bool WorthDrawingByFaces(const SceneDraw& draw);
    // Bit per face of an axis-aligned box that may face the camera.
    static int FacingCamera(const SceneDraw& draw, const CameraProjection& camera);
    // Of the selected lights, those reaching the face in front of it, strongest first
    // (as LightSelector::LightsReaching does for a box).
    static void LightsOfFace(const SceneDraw& draw, int face, const std::vector<LightData>& lights,
                             const std::vector<int>& selected, std::vector<int>& out);
    // World-space centre of a face.
    static glm::vec3 FaceCentre(const SceneDraw& draw, int face);
    // World-space bounds of a face: the box's, flat across the face's axis.
    static void FaceBounds(const SceneDraw& draw, int face, glm::vec3& lo, glm::vec3& hi);

    // A face too large to share few lights (a storey's floor under every lamp of the storey)
    // is cut into tiles, each with its own lights: the tiles are the faces of boxes that tile
    // the whole one (unturned, unmirrored), cut across the face only, so they lie in its plane.
    static constexpr int TargetLights = 2;  // cut while more reach a tile
    static constexpr float MinTile = 1.5f;  // metres: no tile narrower
    static constexpr int MaxTiles = 32;
    // Appends the tiles of `face` to `out` as (box, face) pairs and returns true, or returns
    // false when the face stays whole.
    struct Tile {
        SceneDraw box;
        int face;
    };
    static bool Tiles(const SceneDraw& draw, int face, const std::vector<LightData>& lights,
                      const std::vector<int>& selected, std::vector<Tile>& out);
};

}  // namespace qm
