#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/LightData.h"

namespace qm {

class GlProgram;

// One variant of the lit mesh shader: `points` point or directional lights and `spots` spot
// lights shaded per pixel (spots last), and VertexLights more of any kind per vertex, plus
// ambient, emissive and fog. Loop bounds, the rim glow and the fog formula are constants of the
// variant: software GL unrolls the loops, a point light then costs no cone test, and a pixel
// pays for no branch it does not take.
class GlLitShader {
public:
    static constexpr int VertexLights = 4;
    // The fog formula a variant computes: none, or 1 + the scene's FogMode.
    static constexpr int FogKinds = 4;
    static int FogKind(bool cameraFog);

    // vertexLit: with the VertexLights per-vertex slots; without, a vertex costs no light loop.
    // rim: with the glow of things the player can take. fogKind: FogKind().
    GlLitShader(int points, int spots, bool vertexLit, bool rim, int fogKind);
    ~GlLitShader();
    GlLitShader(const GlLitShader&) = delete;
    GlLitShader& operator=(const GlLitShader&) = delete;

    void Use() const;
    int pixelLights() const { return pointCount + spotCount; }

    // Per camera (skipped while cameraStamp is unchanged).
    void SetCamera(uint32_t cameraStamp, const glm::mat4& viewProjection, const glm::vec3& position,
                   const glm::vec3& ambient, const glm::vec3& fogColor, const glm::vec4& fogParameters);
    // Per draw. pixel: exactly pixelLights() lights, spots last; vertex: up to VertexLights
    // (none unless vertex-lit).
    // rim: MeshRenderer::rim, the glow of things the player can take.
    void SetDraw(const glm::mat4& model, const glm::vec4& color, float emissive, float rim,
                 const std::vector<LightData>& lights, const int* pixel, const int* vertex, int vertexCount);

private:
    std::unique_ptr<GlProgram> program;
    int pointCount, spotCount;
    bool vertexLights;
    int model, normalMatrix, viewProjection, color, emissive, rimLoc, ambient, cameraPosition, fogColor, fog,
        pixelLoc, vertexLoc;
    uint32_t stamp = 0;
};

}  // namespace qm
