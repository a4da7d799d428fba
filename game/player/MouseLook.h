#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qm {
class Transform;
}

// The player's look: yaw turns the body, pitch tilts the camera. A plain object owned by the
// player component; its fields are set in the scene through the player's entry.
class MouseLook {
public:
    float XSensitivity = 25.0f;  // yaw degrees per unit of look input
    float YSensitivity = 16.0f;  // pitch degrees per unit of look input
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;  // degrees
    float MaximumX = 90.0f;   // degrees
    bool smooth = false;
    float smoothTime = 5.0f;  // interpolation rate per second while smooth is set

    glm::quat m_CharacterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};  // body, yaw only
    glm::quat m_CameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};     // camera, pitch only

    void CaptureRotations(const qm::Transform& body, const qm::Transform& camera);
    // Reads this frame's look input of the running control scheme and turns body and camera.
    void ApplyLook(qm::Transform& body, qm::Transform& camera);
    // Keeps the pitch of a pitch-only rotation within [MinimumX, MaximumX]. The result has w = 1
    // (not unit length), as the clamp works on the half-angle tangent.
    glm::quat ClampPitch(glm::quat q) const;

    // Turns the targets by yaw and pitch degrees (positive pitch looks up) and applies them.
    void Turn(float yaw, float pitch, qm::Transform& body, qm::Transform& camera);
};
