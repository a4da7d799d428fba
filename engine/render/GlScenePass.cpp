/*
 * Draws one camera's view of the scene in two rounds, opaque surfaces near to far and then blended
 * ones far to near. Draw first picks the camera's lights, culls by layer, alpha and view, and
 * collects opaque boxes as occluders; what survives the occlusion test becomes a list of whole
 * objects, single box faces or tiles of faces. DrawList then finds the lights of each entry and
 * the shader variant that fits them. The light and tile vectors are members reused between calls,
 * so one Draw must finish before the next begins.
 */
#include "engine/render/GlScenePass.h"

#include "engine/render/BoxFaces.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlLitShader.h"
#include "engine/render/GlMesh.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace qm {

namespace {

// Squared distance, which sorts the same as the distance itself and needs no square root.
float DepthOf(const glm::vec3& point, const glm::vec3& eye) {
    glm::vec3 offset = point - eye;
    return glm::dot(offset, offset);
}

}  // namespace

GlScenePass::GlScenePass() {
    // DrawList passes the lights beyond MaxPixelLights to the per-vertex slots, so that remainder
    // has to fit.
    static_assert(LightSelector::MaxLights - LightSelector::MaxPixelLights <= GlLitShader::VertexLights);
    // Meshes are looked up by the shape's numeric value, so Plane must stay the last shape and the
    // values must run from 0 without gaps.
    for (int shape = 0; shape <= static_cast<int>(PrimitiveShape::Plane); ++shape)
        meshes.push_back(std::make_unique<GlMesh>(PrimitiveMesh::Get(static_cast<PrimitiveShape>(shape))));
}

GlScenePass::~GlScenePass() = default;

GlLitShader& GlScenePass::ShaderFor(int points, int spots, bool vertexLit, bool rim, int fogKind) {
    // Packs the choices into one number: fogKind 1 with rim and no vertex lights gives (1 * 2 + 1)
    // * 2 + 0 = 6. Points and spots follow as digits in base Variants, so both must stay below it
    // or two variants would share a slot.
    int options = (fogKind * 2 + (rim ? 1 : 0)) * 2 + (vertexLit ? 1 : 0);
    auto& shader = shaders[static_cast<size_t>((options * Variants + points) * Variants + spots)];
    if (!shader) shader = std::make_unique<GlLitShader>(points, spots, vertexLit, rim, fogKind);
    return *shader;
}

GlScenePass::Result GlScenePass::Draw(const CameraProjection& camera, uint32_t cullingMask, bool fog,
                                      const std::vector<SceneDraw>& draws,
                                      const std::vector<LightData>& lights) {
    // A box drawn by faces adds one to occluded for each hidden face, so the counts can add up to
    // more than the number of objects.
    Result result;
    // A new stamp makes each shader take this camera's values on its first use in this call; the
    // opaque and blended rounds share it.
    ++cameraStamp;
    Frustum view(camera.ViewProjection());
    selected = LightSelector::SelectForCamera(lights, camera.position, view);
    result.lights = static_cast<int>(selected.size());

    opaque.clear();
    blended.clear();
    tiles.clear();
    inView.clear();
    occlusion.Begin(camera);
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        const SceneDraw& d = draws[i];
        // Masking with 31 keeps the shift within the 32 bits of the mask, so layer 32 tests bit 0.
        if (!(cullingMask & (1u << (d.layer & 31))) || d.color.a <= 0.0f ||
            !view.IntersectsBox(d.boundsMin, d.boundsMax)) {
            ++result.culled;
            continue;
        }
        inView.push_back(i);
        // Occluders are all added before the loop below asks what they hide, whatever the order of
        // the draws. A see-through box must not hide what is behind it.
        if (d.shape == PrimitiveShape::Box && d.color.a >= 1.0f) occlusion.AddBox(d.model);
    }
    int tileCount = 0;
    glm::vec3 faceMin, faceMax;
    for (int i : inView) {
        const SceneDraw& d = draws[static_cast<size_t>(i)];
        if (occlusion.Hides(d.boundsMin, d.boundsMax)) {
            ++result.occluded;
            continue;
        }
        if (d.color.a >= 1.0f && BoxFaces::WorthDrawingByFaces(d)) {
            LightSelector::LightsReaching(lights, selected, d.boundsMin, d.boundsMax, reaching);
            // A box reached by one light or none falls through and is drawn whole, in a single
            // call.
            if (reaching.size() > 1) {
                int faces = BoxFaces::FacingCamera(d, camera);
                for (int face = 0; face < 6; ++face) {
                    if (!(faces & (1 << face))) continue;
                    BoxFaces::FaceBounds(d, face, faceMin, faceMax);
                    if (occlusion.Hides(faceMin, faceMax)) {
                        ++result.occluded;
                        continue;
                    }
                    // When the face is not split it goes in whole; otherwise its tiles were
                    // appended to those of earlier faces, and tileCount marks the first one not
                    // yet looked at.
                    if (!BoxFaces::Tiles(d, face, lights, selected, tiles)) {
                        opaque.push_back({i, face, DepthOf(BoxFaces::FaceCentre(d, face), camera.position)});
                        continue;
                    }
                    for (; tileCount < static_cast<int>(tiles.size()); ++tileCount) {
                        const BoxFaces::Tile& t = tiles[static_cast<size_t>(tileCount)];
                        BoxFaces::FaceBounds(t.box, t.face, faceMin, faceMax);
                        if (view.IntersectsBox(t.box.boundsMin, t.box.boundsMax) &&
                            !occlusion.Hides(faceMin, faceMax))
                            opaque.push_back({-1 - tileCount, t.face,
                                              DepthOf(BoxFaces::FaceCentre(t.box, t.face), camera.position)});
                    }
                }
                continue;
            }
        }
        (d.color.a < 1.0f ? blended : opaque)
            .push_back({i, -1, DepthOf((d.boundsMin + d.boundsMax) * 0.5f, camera.position)});
    }
    // Near opaque surfaces first, so hidden pixels fail the depth test before they are shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const Visible& a, const Visible& b) { return a.depth < b.depth; });
    // Far surfaces first, since each one blends with the colour already behind it.
    std::sort(blended.begin(), blended.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see PrimitiveMesh: clockwise from outside in the left-handed world

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawList(opaque, camera, fog, draws, lights, result);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against opaque depth, but writing none they cannot cut
        // each other out.
        glDepthMask(GL_FALSE);
        DrawList(blended, camera, fog, draws, lights, result);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    return result;
}

void GlScenePass::DrawList(const std::vector<Visible>& list, const CameraProjection& camera, bool fog,
                           const std::vector<SceneDraw>& draws, const std::vector<LightData>& lights,
                           Result& result) {
    const glm::mat4 viewProjection = camera.ViewProjection();
    const glm::vec4 fogParameters = fog ? RenderSettings::FogShaderParameters() : glm::vec4(0, 1, 0, 0);
    const int fogKind = GlLitShader::FogKind(fog);
    // What is bound is remembered for this list only, to skip repeated GL calls. Starting
    // unflipped relies on the winding being GL_CW on entry.
    const GlLitShader* bound = nullptr;
    int boundShape = -1;
    bool frontFlipped = false;
    for (const Visible& vis : list) {
        const SceneDraw& d = vis.index >= 0 ? draws[static_cast<size_t>(vis.index)]
                                            : tiles[static_cast<size_t>(-1 - vis.index)].box;
        // The strongest lights per pixel (point and directional ones first, spots last), the
        // others per vertex.
        if (vis.face >= 0)
            BoxFaces::LightsOfFace(d, vis.face, lights, selected, reaching);
        else
            LightSelector::LightsReaching(lights, selected, d.boundsMin, d.boundsMax, reaching);
        int pixelCount = std::min(static_cast<int>(reaching.size()), LightSelector::MaxPixelLights);
        std::array<int, LightSelector::MaxPixelLights> pixel;
        int points = 0;
        // Two passes keep the order within each group: point, spot, directional at 0, 1, 2 become
        // 0, 2, 1, with points = 2 and spots = 1.
        for (int k = 0; k < pixelCount; ++k)
            if (lights[reaching[k]].type != LightType::Spot) pixel[points++] = reaching[k];
        int spots = 0;
        for (int k = 0; k < pixelCount; ++k)
            if (lights[reaching[k]].type == LightType::Spot) pixel[points + spots++] = reaching[k];

        GlLitShader& shader =
            ShaderFor(points, spots, static_cast<int>(reaching.size()) > pixelCount, d.rim > 0.0f, fogKind);
        if (&shader != bound) {
            shader.Use();
            bound = &shader;
        }
        shader.SetCamera(cameraStamp, viewProjection, camera.position,
                         glm::vec3(RenderSettings::ambientLight), glm::vec3(RenderSettings::fogColor),
                         fogParameters);
        shader.SetDraw(d.model, d.color, d.emissive, d.rim, lights, pixel.data(),
                       reaching.data() + pixelCount, static_cast<int>(reaching.size()) - pixelCount);
        // A mirroring scale turns the winding over.
        bool mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
        // Two mirrored axes cancel out: scale (-1, -1, 1) has determinant 1 and keeps the winding,
        // while (-1, 1, 1) has -1 and flips it.
        if (mirrored != frontFlipped) {
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            frontFlipped = mirrored;
        }
        int shape = static_cast<int>(d.shape);
        if (shape != boundShape) {
            meshes[shape]->Bind();
            boundShape = shape;
        }
        if (vis.face >= 0)
            meshes[shape]->DrawRange(6 * vis.face, 6);
        else
            meshes[shape]->Draw();
        // Hands the commands over in batches, so the driver can start on them while later draws
        // are still being issued.
        if (++result.draws % DrawsPerFlush == 0) glFlush();
    }
    // The next list assumes the unflipped winding, even if this one ended on a mirrored object.
    glFrontFace(GL_CW);
}

}  // namespace qm
