#pragma once

#include "engine/render/Ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qm {

// The lens, pose and viewport of a camera for one frame, and the maths between world and
// screen. Left-handed like the game: the camera looks along rotation * (0,0,1) with
// rotation * (0,1,0) up. Screen points are pixels of the camera's target with the origin at the
// bottom-left, y up; their z is the distance in front of the camera along its forward axis.
struct CameraProjection {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;                     // half the view height in world units
    glm::vec4 pixelRect{0.0f, 0.0f, 1280.0f, 720.0f};  // x, y, width, height

    float aspect() const;
    glm::mat4 View() const;
    // Clip-space z from -1 (near) to 1 (far), as GL's default depth range expects.
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // Ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The world point at distance screenPoint.z in front of the camera under a screen point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
};

}  // namespace qm
