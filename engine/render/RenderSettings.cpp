/*
 * Copies a scene's look into the global settings and reduces every fog mode to four constants of
 * one formula, which FogFactor evaluates on the CPU.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace qm {

void RenderSettings::Apply(const SceneLook& look) {
    ambientLight = look.ambientLight;
    fog = look.fog;
    fogColor = look.fogColor;
    fogMode = look.fogMode;
    fogDensity = look.fogDensity;
    fogStartDistance = look.fogStartDistance;
    fogEndDistance = look.fogEndDistance;
}

glm::vec4 RenderSettings::FogShaderParameters() {
    // These constants make the factor 1 at any distance, so disabled fog needs no separate path.
    if (!fog) return {0.0f, 1.0f, 0.0f, 0.0f};
    // exp(-x) equals exp2(-x * log2(e)), hence this scale on the densities.
    const float log2e = 1.4426950408889634f;
    switch (fogMode) {
        case FogMode::Linear: {
            // The minimum keeps the division finite when the end is not beyond the start. With 0
            // and 300, a distance of 75 gives -0.25 + 1 = 0.75.
            float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
            return {-1.0f / span, fogEndDistance / span, 0.0f, 0.0f};
        }
        case FogMode::Exponential:
            return {0.0f, 1.0f, fogDensity * log2e, 0.0f};
        case FogMode::ExponentialSquared:
            return {0.0f, 1.0f, 0.0f, fogDensity * fogDensity * log2e};
    }
    return {0.0f, 1.0f, 0.0f, 0.0f};
}

float RenderSettings::FogFactor(float distance) {
    glm::vec4 p = FogShaderParameters();
    return std::clamp(p.x * distance + p.y, 0.0f, 1.0f) *
           std::exp2(-p.z * distance - p.w * distance * distance);
}

}  // namespace qm
