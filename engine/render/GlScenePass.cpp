#include "engine/render/GlScenePass.h"

#include "engine/render/CameraProjection.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace qm {

namespace {

// Each light is three vec4s: position (w 1) or the direction towards it (w 0); colour times
// intensity with 1/range^2 in w (0: no falloff); spot axis times s with -cos(outer)*s in w, so
// clamp(dot(-L, axis*s) + w) fades from the cone's edge inwards (0,0,0,1 for no cone).
const char* LightFunction = R"(
vec3 Lambert(vec4 p, vec4 c, vec4 s, vec3 world, vec3 n) {
    vec3 l = p.xyz - world * p.w;
    float d2 = max(dot(l, l), 1e-6);
    l *= inversesqrt(d2);
    float falloff = clamp(1.0 - d2 * c.w, 0.0, 1.0);
    float cone = clamp(dot(-l, s.xyz) + s.w, 0.0, 1.0);
    return c.rgb * (max(dot(n, l), 0.0) * falloff * falloff * cone);
}
)";

const char* VertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uVertexLights[3 * VERTEX_LIGHTS];
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vec3 n = normalize(vNormal);
    vLight = vec3(0.0);
    for (int i = 0; i < VERTEX_LIGHTS; ++i)
        vLight += Lambert(uVertexLights[3 * i], uVertexLights[3 * i + 1], uVertexLights[3 * i + 2], world.xyz, n);
    gl_Position = uViewProjection * world;
}
)";

const char* FragmentSource = R"(
uniform vec4 uColor;
uniform float uEmissive;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;
#if PIXEL_LIGHTS > 0
uniform vec4 uLights[3 * PIXEL_LIGHTS];
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
out vec4 fragColor;
void main() {
    vec3 light = uAmbient + vLight;
#if PIXEL_LIGHTS > 0
    vec3 n = normalize(vNormal);
    for (int i = 0; i < PIXEL_LIGHTS; ++i)
        light += Lambert(uLights[3 * i], uLights[3 * i + 1], uLights[3 * i + 2], vWorld, n);
#endif
    vec3 colour = uColor.rgb * (light + uEmissive);
    float dist = length(vWorld - uCameraPosition);
    float fog = clamp(uFog.x * dist + uFog.y, 0.0, 1.0) * exp2(-uFog.z * dist - uFog.w * dist * dist);
    fragColor = vec4(mix(uFogColor, colour, fog), uColor.a);
}
)";

void PackLight(const LightData& l, glm::vec4* out) {
    glm::vec3 colour = l.color * l.intensity;
    if (l.type == LightType::Directional) {
        out[0] = glm::vec4(-l.direction, 0.0f);
        out[1] = glm::vec4(colour, 0.0f);
        out[2] = glm::vec4(0, 0, 0, 1);
        return;
    }
    out[0] = glm::vec4(l.position, 1.0f);
    out[1] = glm::vec4(colour, 1.0f / std::max(l.range * l.range, 1e-6f));
    out[2] = glm::vec4(0, 0, 0, 1);
    if (l.type == LightType::Spot) {
        float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
        float s = 1.0f / std::max(cosInner - cosOuter, 1e-4f);
        out[2] = glm::vec4(l.direction * s, -cosOuter * s);
    }
}

// Lights chosen[first, first + count) into `slots` shader slots; black directional lights pad
// the rest (they add nothing).
void PackLights(const std::vector<LightData>& lights, const std::vector<int>& chosen, int first, int count,
                int slots, glm::vec4* out) {
    for (int k = 0; k < slots; ++k) {
        if (k < count) {
            PackLight(lights[chosen[first + k]], &out[3 * k]);
        } else {
            out[3 * k] = {0, 1, 0, 0};
            out[3 * k + 1] = {0, 0, 0, 0};
            out[3 * k + 2] = {0, 0, 0, 1};
        }
    }
}

}  // namespace

struct GlScenePass::Variant {
    std::unique_ptr<GlProgram> program;
    int model, normalMatrix, viewProjection, color, emissive, ambient, cameraPosition, fogColor, fog,
        lightsLoc, vertexLightsLoc;
    int lightCount;
    uint32_t stamp = 0;
};

GlScenePass::GlScenePass() {
    for (int s = 0; s <= static_cast<int>(PrimitiveShape::Plane); ++s)
        meshes.push_back(std::make_unique<GlMesh>(PrimitiveMesh::Get(static_cast<PrimitiveShape>(s))));
}

GlScenePass::~GlScenePass() = default;

GlScenePass::Variant& GlScenePass::VariantFor(int lightCount) {
    size_t slot = 0;
    while (VariantLights[slot] < lightCount) ++slot;
    auto& v = variants[slot];
    if (v) return *v;
    // Built on first need: most scenes use only a few of the variants.
    v = std::make_unique<Variant>();
    int n = VariantLights[slot];
    v->lightCount = n;
    std::string defines = "#version 330 core\n#define PIXEL_LIGHTS " + std::to_string(n) +
                          "\n#define VERTEX_LIGHTS " + std::to_string(VertexLights) + "\n" + LightFunction;
    v->program = std::make_unique<GlProgram>("lit mesh (" + std::to_string(n) + " pixel lights)",
                                             defines + VertexSource, defines + FragmentSource);
    const GlProgram& p = *v->program;
    v->model = p.Uniform("uModel");
    v->normalMatrix = p.Uniform("uNormalMatrix");
    v->viewProjection = p.Uniform("uViewProjection");
    v->color = p.Uniform("uColor");
    v->emissive = p.Uniform("uEmissive");
    v->ambient = p.Uniform("uAmbient");
    v->cameraPosition = p.Uniform("uCameraPosition");
    v->fogColor = p.Uniform("uFogColor");
    v->fog = p.Uniform("uFog");
    v->lightsLoc = p.Uniform("uLights");
    v->vertexLightsLoc = p.Uniform("uVertexLights");
    return *v;
}

void GlScenePass::SetCameraUniforms(Variant& v, const CameraProjection& camera, bool fog) {
    v.stamp = cameraStamp;
    glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
    glUniform3fv(v.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform3fv(v.ambient, 1, glm::value_ptr(glm::vec3(RenderSettings::ambientLight)));
    glUniform3fv(v.fogColor, 1, glm::value_ptr(glm::vec3(RenderSettings::fogColor)));
    glm::vec4 noFog(0.0f, 1.0f, 0.0f, 0.0f);
    glUniform4fv(v.fog, 1, glm::value_ptr(fog ? RenderSettings::FogShaderParameters() : noFog));
}

GlScenePass::Result GlScenePass::Draw(const CameraProjection& camera, uint32_t cullingMask, bool fog,
                                      const std::vector<SceneDraw>& draws,
                                      const std::vector<LightData>& lights) {
    Result result;
    ++cameraStamp;
    Frustum view(camera.ViewProjection());
    selected = LightSelector::SelectForCamera(lights, camera.position, view);
    result.lights = static_cast<int>(selected.size());

    opaque.clear();
    blended.clear();
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        const SceneDraw& d = draws[i];
        if (!(cullingMask & (1u << (d.layer & 31))) || d.color.a <= 0.0f ||
            !view.IntersectsBox(d.boundsMin, d.boundsMax)) {
            ++result.culled;
            continue;
        }
        glm::vec3 offset = (d.boundsMin + d.boundsMax) * 0.5f - camera.position;
        (d.color.a < 1.0f ? blended : opaque).push_back({i, glm::dot(offset, offset)});
    }
    // Near opaque surfaces first, so hidden pixels fail the depth test before they are shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const Visible& a, const Visible& b) { return a.depth < b.depth; });
    std::sort(blended.begin(), blended.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see PrimitiveMesh: clockwise from outside in the left-handed world

    Variant* bound = nullptr;
    int boundShape = -1;
    bool frontFlipped = false;
    std::array<glm::vec4, 3 * LightSelector::MaxLights> packed;
    auto drawList = [&](const std::vector<Visible>& list) {
        for (const Visible& vis : list) {
            const SceneDraw& d = draws[vis.index];
            LightSelector::LightsReaching(lights, selected, d.boundsMin, d.boundsMax, reaching);
            int pixelLights = std::min(static_cast<int>(reaching.size()), LightSelector::MaxPixelLights);
            Variant& v = VariantFor(pixelLights);
            if (&v != bound) {
                v.program->Use();
                bound = &v;
            }
            if (v.stamp != cameraStamp) SetCameraUniforms(v, camera, fog);
            // The strongest lights per pixel, the others per vertex.
            if (v.lightCount > 0) {
                PackLights(lights, reaching, 0, pixelLights, v.lightCount, packed.data());
                glUniform4fv(v.lightsLoc, 3 * v.lightCount, glm::value_ptr(packed[0]));
            }
            PackLights(lights, reaching, pixelLights, static_cast<int>(reaching.size()) - pixelLights,
                       VertexLights, packed.data());
            glUniform4fv(v.vertexLightsLoc, 3 * VertexLights, glm::value_ptr(packed[0]));
            glm::mat3 linear(d.model);
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
            // A mirroring scale turns the winding over.
            bool mirrored = glm::determinant(linear) < 0.0f;
            if (mirrored != frontFlipped) {
                glFrontFace(mirrored ? GL_CCW : GL_CW);
                frontFlipped = mirrored;
            }
            glUniformMatrix4fv(v.model, 1, GL_FALSE, glm::value_ptr(d.model));
            glUniformMatrix3fv(v.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(v.color, 1, glm::value_ptr(d.color));
            glUniform1f(v.emissive, d.emissive);
            int shape = static_cast<int>(d.shape);
            if (shape != boundShape) {
                meshes[shape]->Bind();
                boundShape = shape;
            }
            meshes[shape]->Draw();
            ++result.draws;
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawList(opaque);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawList(blended);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    return result;
}

}  // namespace qm
