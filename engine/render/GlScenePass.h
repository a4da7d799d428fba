#pragma once

#include "engine/render/LightData.h"
#include "engine/render/LightSelector.h"
#include "engine/render/SceneDraw.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

struct CameraProjection;
class GlMesh;
class GlProgram;

// Draws the frame's mesh renderers for one camera into the bound target and viewport: culled by
// view and layer, opaque ones front to back, then blended ones back to front. Shading is
// Lambert of the lights that reach each draw (the strongest per pixel, the others per vertex)
// plus the ambient level and emissive colour, then fog by view distance per pixel. Light loops
// have constant bounds (software GL unrolls them): each draw uses the shader variant with the
// fewest per-pixel lights that holds its own.
class GlScenePass {
public:
    GlScenePass();
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    struct Result {
        int draws = 0;
        int culled = 0;
        int lights = 0;  // lights kept for the camera
    };
    // fog: whether the scene's distance fog applies to this camera.
    Result Draw(const CameraProjection& camera, uint32_t cullingMask, bool fog,
                const std::vector<SceneDraw>& draws, const std::vector<LightData>& lights);

    // Per-pixel light counts of the shader variants; the last is LightSelector::MaxPixelLights.
    static constexpr std::array<int, 5> VariantLights = {0, 1, 2, 3, LightSelector::MaxPixelLights};
    static constexpr int VertexLights = LightSelector::MaxLights - LightSelector::MaxPixelLights;

private:
    struct Variant;
    struct Visible {
        int index;
        float depth;
    };
    Variant& VariantFor(int lightCount);
    void SetCameraUniforms(Variant& v, const CameraProjection& camera, bool fog);

    std::array<std::unique_ptr<Variant>, VariantLights.size()> variants;
    std::vector<std::unique_ptr<GlMesh>> meshes;  // by PrimitiveShape
    std::vector<Visible> opaque, blended;
    std::vector<int> selected, reaching;
    uint32_t cameraStamp = 0;  // bumped per Draw, so each variant gets camera uniforms once
};

}  // namespace qm
