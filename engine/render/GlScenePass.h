#pragma once

#include "engine/render/BoxFaces.h"
#include "engine/render/GlLitShader.h"
#include "engine/render/LightData.h"
#include "engine/render/LightSelector.h"
#include "engine/render/OcclusionBuffer.h"
#include "engine/render/SceneDraw.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

struct CameraProjection;
class GlMesh;

// Draws the frame's mesh renderers for one camera into the bound target and viewport: culled by
// view and layer and by what solid boxes hide (OcclusionBuffer), opaque ones front to back, then
// blended ones back to front. Opaque axis-aligned boxes that several lights reach draw face by
// face, each face that may face the camera with only the lights in front of it (BoxFaces).
// Shading is Lambert of the lights that reach each draw (the strongest per pixel, the others per
// vertex) plus the ambient level and emissive colour, then fog by view distance per pixel; each
// draw uses the shader variant made for its own count of point and spot lights (GlLitShader).
class GlScenePass {
public:
    GlScenePass();
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    struct Result {
        int draws = 0;
        int culled = 0;
        int occluded = 0;  // in view, but wholly behind solid boxes
        int lights = 0;  // lights kept for the camera
    };
    // fog: whether the scene's distance fog applies to this camera.
    Result Draw(const CameraProjection& camera, uint32_t cullingMask, bool fog,
                const std::vector<SceneDraw>& draws, const std::vector<LightData>& lights);

private:
    struct Visible {
        int index;  // into the frame's draws, or -1 - k for tiles[k]
        int face;   // -1: the whole mesh; else one face of an axis-aligned box (BoxFaces)
        float depth;
    };
    // Built on first need: most scenes use only a few of the variants.
    GlLitShader& ShaderFor(int points, int spots, bool vertexLit, bool rim, int fogKind);
    void DrawList(const std::vector<Visible>& list, const CameraProjection& camera, bool fog,
                  const std::vector<SceneDraw>& draws, const std::vector<LightData>& lights, Result& result);

    static constexpr int Variants = LightSelector::MaxPixelLights + 1;
    // Draws handed to the driver at a time. A software rasteriser starts on a batch only once it
    // is flushed, so a view submitted whole leaves its rasteriser threads idle while the CPU
    // submits it (about 3 ms a frame in the largest house).
    static constexpr int DrawsPerFlush = 64;
    // [fog kind][rim][vertex-lit][points][spots]
    std::array<std::unique_ptr<GlLitShader>, GlLitShader::FogKinds * 2 * 2 * Variants * Variants> shaders;
    std::vector<std::unique_ptr<GlMesh>> meshes;                                // by PrimitiveShape
    std::vector<Visible> opaque, blended;
    std::vector<int> inView;  // draws the camera's layers and frustum keep
    OcclusionBuffer occlusion;
    std::vector<BoxFaces::Tile> tiles;  // Visible index -1 - k is tiles[k]
    std::vector<int> selected, reaching;
    uint32_t cameraStamp = 0;  // bumped per Draw, so each variant gets camera uniforms once
};

}  // namespace qm
