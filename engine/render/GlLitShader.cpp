/*
 * Compiles one lit program for a given mix of point lights, spot lights, per-vertex lights, rim
 * glow and fog, and feeds its uniforms. Lights are packed on the CPU so that one formula serves
 * directional, point and spot lights without branching on type. After Use, SetCamera uploads what
 * a whole view shares and SetDraw what differs per mesh; both write to the current program.
 */
#include "engine/render/GlLitShader.h"

#include "engine/render/GlProgram.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace qm {

namespace {

// Each light is three vec4s: position (w 1) or the direction towards it (w 0); colour times
// intensity with 1/range^2 in w (0: no falloff); spot axis times s with -cos(outer)*s in w, so
// clamp(dot(-L, axis*s) + w) fades from the cone's edge inwards (0,0,0,1 for no cone).
const char* LightFunctions = R"(
vec3 PointLight(vec4 p, vec4 c, vec3 world, vec3 n) {
    vec3 l = p.xyz - world * p.w;
    float d2 = max(dot(l, l), 1e-6);
    l *= inversesqrt(d2);
    float falloff = clamp(1.0 - d2 * c.w, 0.0, 1.0);
    return c.rgb * (max(dot(n, l), 0.0) * falloff * falloff);
}
vec3 SpotLight(vec4 p, vec4 c, vec4 s, vec3 world, vec3 n) {
    vec3 l = p.xyz - world * p.w;
    float d2 = max(dot(l, l), 1e-6);
    l *= inversesqrt(d2);
    float falloff = clamp(1.0 - d2 * c.w, 0.0, 1.0);
    float cone = clamp(dot(-l, s.xyz) + s.w, 0.0, 1.0);
    return c.rgb * (max(dot(n, l), 0.0) * falloff * falloff * cone);
}
)";

// Every per-vertex light goes through SpotLight, whatever its type: the cone value 0,0,0,1 gives
// clamp(0 + 1) = 1, so a light without a cone is not dimmed. vLight is written even with no vertex
// lights, because the fragment stage adds it in every variant.
const char* LitVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#if VERTEX_LIGHTS > 0
uniform vec4 uVertexLights[3 * VERTEX_LIGHTS];
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Unit length here, so flat faces need no normalising per pixel.
    vNormal = normalize(uNormalMatrix * aNormal);
    vLight = vec3(0.0);
#if VERTEX_LIGHTS > 0
    for (int i = 0; i < VERTEX_LIGHTS; ++i)
        vLight += SpotLight(uVertexLights[3 * i], uVertexLights[3 * i + 1], uVertexLights[3 * i + 2], world.xyz, vNormal);
#endif
    gl_Position = uViewProjection * world;
}
)";

// uLights holds the point lights first and the spots after them. The fog factor is the share of
// the surface colour that remains: 1 is clear, 0 is all fog. In the linear form, x = -0.025 and y
// = 1.25 stay clear up to distance 10 and reach full fog at 50.
const char* LitFragmentSource = R"(
uniform vec4 uColor;
uniform float uEmissive;
uniform float uRim;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;
#if POINTS + SPOTS > 0
uniform vec4 uLights[3 * (POINTS + SPOTS)];
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
out vec4 fragColor;
void main() {
    vec3 light = uAmbient + vLight;
#if POINTS + SPOTS > 0
    // Interpolation shortens normals only between the vertices of curved shapes, and by under
    // 1 % at their tessellation: not worth a normalise per pixel.
    vec3 n = vNormal;
#endif
#if POINTS > 0
    for (int i = 0; i < POINTS; ++i) light += PointLight(uLights[3 * i], uLights[3 * i + 1], vWorld, n);
#endif
#if SPOTS > 0
    for (int i = POINTS; i < POINTS + SPOTS; ++i)
        light += SpotLight(uLights[3 * i], uLights[3 * i + 1], uLights[3 * i + 2], vWorld, n);
#endif
    vec3 colour = uColor.rgb * (light + uEmissive);
#if RIM
    // Things the player can take glow faintly, warmest at their outline, so they read in the dark.
    float edge = 1.0 - abs(dot(normalize(vNormal), normalize(uCameraPosition - vWorld)));
    colour += uRim * (0.3 + 0.7 * edge * edge) * vec3(1.0, 0.84, 0.5);
#endif
    // Only the scene's own fog formula: software GL runs every line of a shader for every pixel.
#if FOG == 1
    float fog = clamp(uFog.x * length(vWorld - uCameraPosition) + uFog.y, 0.0, 1.0);
#elif FOG == 2
    float fog = exp2(-uFog.z * length(vWorld - uCameraPosition));
#elif FOG == 3
    vec3 fromEye = vWorld - uCameraPosition;
    float fog = exp2(-uFog.w * dot(fromEye, fromEye));
#endif
#if FOG > 0
    colour = mix(uFogColor, colour, fog);
#endif
    fragColor = vec4(colour, uColor.a);
}
)";

void PackLight(const LightData& l, glm::vec4* out) {
    glm::vec3 colour = l.color * l.intensity;
    out[2] = glm::vec4(0, 0, 0, 1);
    if (l.type == LightType::Directional) {
        // With w 0 the shader's p.xyz - world * p.w leaves just this vector, the same at every
        // point, and the 0 in the colour's w keeps the falloff at 1.
        out[0] = glm::vec4(-l.direction, 0.0f);
        out[1] = glm::vec4(colour, 0.0f);
        return;
    }
    out[0] = glm::vec4(l.position, 1.0f);
    // A range of 10 stores 0.01: at distance 5 the falloff is 1 - 25 * 0.01 = 0.75, squared to
    // about 0.56, and it reaches zero exactly at the range. The floor avoids dividing by zero.
    out[1] = glm::vec4(colour, 1.0f / std::max(l.range * l.range, 1e-6f));
    if (l.type == LightType::Spot) {
        // Full brightness holds out to 80 % of the half angle. For a spotAngle of 60, cosOuter is
        // 0.866 (30 degrees) and cosInner 0.914 (24 degrees), so s is about 21 and w about -18.2:
        // the sum is 0 at the edge, 1 at 24 degrees and clamped to 1 further in. The 1e-4 floor
        // bounds s for very narrow cones. The direction must be unit length for this to hold.
        float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
        float s = 1.0f / std::max(cosInner - cosOuter, 1e-4f);
        out[2] = glm::vec4(l.direction * s, -cosOuter * s);
    }
}

// A black directional light: fills unused slots and adds nothing.
void PackNothing(glm::vec4* out) {
    out[0] = {0, 1, 0, 0};
    out[1] = {0, 0, 0, 0};
    out[2] = {0, 0, 0, 1};
}

}  // namespace

// The counts become preprocessor constants, so each combination is a separate program with fixed
// loop bounds and no code for what it lacks. The defines and light functions go in front of both
// stages, with #version first as GLSL requires.
GlLitShader::GlLitShader(int points, int spots, bool vertexLit, bool rim, int fogKind)
    : pointCount(points), spotCount(spots), vertexLights(vertexLit) {
    std::string defines = "#version 330 core\n#define POINTS " + std::to_string(points) + "\n#define SPOTS " +
                          std::to_string(spots) + "\n#define VERTEX_LIGHTS " +
                          std::to_string(vertexLit ? VertexLights : 0) + "\n#define RIM " + (rim ? "1" : "0") +
                          "\n#define FOG " + std::to_string(fogKind) + "\n" + LightFunctions;
    program = std::make_unique<GlProgram>("lit mesh (" + std::to_string(points) + " point, " +
                                              std::to_string(spots) + " spot lights" +
                                              (vertexLit ? ", more per vertex" : "") + (rim ? ", rim" : "") +
                                              ", fog " + std::to_string(fogKind) + ")",
                                          defines + LitVertexSource, defines + LitFragmentSource);
    const GlProgram& p = *program;
    model = p.Uniform("uModel");
    normalMatrix = p.Uniform("uNormalMatrix");
    viewProjection = p.Uniform("uViewProjection");
    color = p.Uniform("uColor");
    emissive = p.Uniform("uEmissive");
    rimLoc = p.Uniform("uRim");
    ambient = p.Uniform("uAmbient");
    cameraPosition = p.Uniform("uCameraPosition");
    fogColor = p.Uniform("uFogColor");
    fog = p.Uniform("uFog");
    pixelLoc = p.Uniform("uLights");
    vertexLoc = p.Uniform("uVertexLights");
}

GlLitShader::~GlLitShader() = default;

// 0 compiles the fog out; otherwise the mode's numeric value plus one picks the shader's FOG
// branch, so the enum's order and those branches must change together.
int GlLitShader::FogKind(bool cameraFog) {
    return cameraFog && RenderSettings::fog ? 1 + static_cast<int>(RenderSettings::fogMode) : 0;
}

void GlLitShader::Use() const {
    program->Use();
}

void GlLitShader::SetCamera(uint32_t cameraStamp, const glm::mat4& vp, const glm::vec3& position,
                            const glm::vec3& ambientLight, const glm::vec3& fogRgb,
                            const glm::vec4& fogParameters) {
    // GL keeps uniform values per program, even while another is in use, so one upload per stamp
    // is enough. The caller must pass a new stamp whenever any of the other arguments change, or
    // the new values are ignored.
    if (stamp == cameraStamp) return;
    stamp = cameraStamp;
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(position));
    glUniform3fv(ambient, 1, glm::value_ptr(ambientLight));
    glUniform3fv(fogColor, 1, glm::value_ptr(fogRgb));
    glUniform4fv(fog, 1, glm::value_ptr(fogParameters));
}

// pixel must hold an index for every per-pixel slot, points before spots: a spot placed in a point
// slot would lose its cone. vertex may hold fewer than VertexLights entries, as vertexCount tells,
// and is not read at all in a variant without vertex lights.
void GlLitShader::SetDraw(const glm::mat4& m, const glm::vec4& c, float e, float rim,
                          const std::vector<LightData>& lights, const int* pixel, const int* vertex,
                          int vertexCount) {
    // Room for 8 lights of three vec4s, which neither light count may exceed. glUniform4fv copies
    // the data during the call, so the vertex lights can reuse the array.
    std::array<glm::vec4, 3 * 8> packed;
    int n = pixelLights();
    for (int k = 0; k < n; ++k) PackLight(lights[pixel[k]], &packed[3 * k]);
    if (n > 0) glUniform4fv(pixelLoc, 3 * n, glm::value_ptr(packed[0]));
    if (vertexLights) {
        // The shader loops over all its vertex slots, so the spare ones are blacked out; otherwise
        // they would keep the lights of an earlier draw.
        for (int k = 0; k < VertexLights; ++k)
            k < vertexCount ? PackLight(lights[vertex[k]], &packed[3 * k]) : PackNothing(&packed[3 * k]);
        glUniform4fv(vertexLoc, 3 * VertexLights, glm::value_ptr(packed[0]));
    }
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // multiplies a normal's x by 0.5. It needs an invertible matrix, so no axis may be scaled to
    // zero. The vertex stage restores unit length.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m)));
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(color, 1, glm::value_ptr(c));
    glUniform1f(emissive, e);
    glUniform1f(rimLoc, rim);
}

}  // namespace qm
