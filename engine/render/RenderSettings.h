#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace qm {

enum class FogMode : uint8_t {
    Linear,              // none before fogStartDistance, full at fogEndDistance
    Exponential,         // exp(-density * distance)
    ExponentialSquared,  // exp(-(density * distance)^2)
};

// Ambient level and fog of a scene; the defaults are those of a scene that sets nothing.
struct SceneLook {
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;  // world units from the camera (linear fog)
    float fogEndDistance = 300.0f;
};

// The scene-wide look the renderer draws with. A scene sets it with its RenderSettings
// component; it goes back to the defaults when a scene is unloaded. Game code may change it.
class RenderSettings {
public:
    static inline glm::vec4 ambientLight = SceneLook{}.ambientLight;
    static inline bool fog = SceneLook{}.fog;
    static inline glm::vec4 fogColor = SceneLook{}.fogColor;
    static inline FogMode fogMode = SceneLook{}.fogMode;
    static inline float fogDensity = SceneLook{}.fogDensity;
    static inline float fogStartDistance = SceneLook{}.fogStartDistance;
    static inline float fogEndDistance = SceneLook{}.fogEndDistance;

    static void Apply(const SceneLook& look);
    static void ResetToDefaults() { Apply(SceneLook{}); }
    // How much of a surface's own colour survives the fog at a view distance: 1 none, 0 all fog.
    static float FogFactor(float distance);
    // The same as four shader constants (a, b, c, d):
    // factor = clamp(a * distance + b, 0, 1) * exp2(-c * distance - d * distance^2).
    static glm::vec4 FogShaderParameters();
};

}  // namespace qm
