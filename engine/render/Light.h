#pragma once

#include "engine/object/Component.h"
#include "engine/render/LightData.h"

#include <vector>

#include <glm/glm.hpp>

namespace qm {

// A light at its object's position, shining along the object's forward axis (spot and
// directional). Point and spot light fade to nothing at range. A frame shades with at most
// LightSelector::MaxLights of them, those that look brightest from the camera.
class Light : public Component {
public:
    LightType type = LightType::Point;  // scene field "lightType" ("type" names the component there)
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // world units
    float spotAngle = 30.0f;  // full cone angle, degrees

    // Every active and enabled light.
    static const std::vector<Light*>& all();
    // This light in world space for the renderer.
    LightData Data() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qm
