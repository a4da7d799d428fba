#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace qm {

enum class LightType : uint8_t { Point, Spot, Directional };

// One light as the renderer sees it in a frame, in world space.
struct LightData {
    LightType type = LightType::Point;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit; spot and directional lights shine along it
    glm::vec3 color{1.0f};                  // linear RGB, not yet scaled by intensity
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot: no light beyond this distance
    float spotAngle = 30.0f;  // spot: full cone angle in degrees
};

}  // namespace qm
