#pragma once

#include "engine/render/LightData.h"

#include <vector>

#include <glm/glm.hpp>

namespace qm {

class Frustum;

// Chooses which lights a frame shades with. Shaders loop over a constant number of lights
// (a loop bound the GL compiler can unroll is much faster on software GL), so a frame keeps at
// most MaxLights, and each draw only the ones that reach it: its MaxPixelLights strongest ones
// per pixel, the rest per vertex (on software GL each per-pixel light costs a sizeable share of
// the frame).
class LightSelector {
public:
    static constexpr int MaxLights = 8;
    static constexpr int MaxPixelLights = 4;

    // Indices into lights of at most MaxLights lights for a camera: lights that are off or whose
    // range lies wholly outside the view are dropped; directional lights come first, then the
    // rest by how bright they look from the camera (intensity over squared distance).
    static std::vector<int> SelectForCamera(const std::vector<LightData>& lights,
                                            const glm::vec3& cameraPosition, const Frustum& view);

    // Of the selected lights, those that reach a world-space box (directional lights always do),
    // strongest first: by intensity times the falloff at the box's point nearest to the light;
    // equal ones in selection order.
    static void LightsReaching(const std::vector<LightData>& lights, const std::vector<int>& selected,
                               const glm::vec3& boxMin, const glm::vec3& boxMax, std::vector<int>& out);
};

}  // namespace qm
