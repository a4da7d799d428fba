/*
 * Look input is accumulated in two target rotations, one for the body and one for the camera, and
 * the transforms are then set to or eased towards them. ApplyLook turns input into degrees and
 * passes them to Turn, which does the rest. CaptureRotations has to run first, and again after
 * other code rotates either transform, or the next Turn goes back to the old targets.
 */
#include "game/player/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameVocabulary.h"
#include "game/ui/ControlTypeScript.h"

using namespace qm;

void MouseLook::CaptureRotations(const Transform& body, const Transform& camera) {
    m_CharacterTargetRot = body.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

void MouseLook::ApplyLook(Transform& body, Transform& camera) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (ControlTypeScript::controlScheme == 0) {
        // Swipes report pixels, so the swipe scheme scales them down.
        yaw = TouchPadInput::GetAxis(vocab::AxisLookHorizontal) * XSensitivity / 20.0f;
        // With YSensitivity at 16, a swipe of 10 pixels gives 10 * 16 / 20 = 8 degrees.
        pitch = TouchPadInput::GetAxis(vocab::AxisLookVertical) * YSensitivity / 20.0f;
    } else {
        yaw = VirtualInput::GetAxis(vocab::AxisLookHorizontal) * XSensitivity;
        pitch = VirtualInput::GetAxis(vocab::AxisLookVertical) * YSensitivity;
    }
    Turn(yaw, pitch, body, camera);
}

void MouseLook::Turn(float yaw, float pitch, Transform& body, Transform& camera) {
    m_CharacterTargetRot = m_CharacterTargetRot * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // A positive turn about +X tilts the view down, so positive input turns the other way.
    m_CameraTargetRot = m_CameraTargetRot * glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
    if (clampVerticalRotation) m_CameraTargetRot = ClampPitch(m_CameraTargetRot);

    // The clamped camera target has w = 1, so it is brought to unit length before use: a 90 degree
    // pitch is stored as (1, 0, 0, 1), of length 1.41.
    const glm::quat bodyTarget = glm::normalize(m_CharacterTargetRot);
    const glm::quat cameraTarget = glm::normalize(m_CameraTargetRot);
    if (smooth) {
        // The share of the remaining angle covered this frame: 5 * 0.02 s = 0.1. The upper bound
        // stops a long frame from overshooting the target.
        float t = std::clamp(smoothTime * Time::deltaTime(), 0.0f, 1.0f);
        body.SetLocalRotation(glm::slerp(body.localRotation(), bodyTarget, t));
        camera.SetLocalRotation(glm::slerp(camera.localRotation(), cameraTarget, t));
    } else {
        body.SetLocalRotation(bodyTarget);
        camera.SetLocalRotation(cameraTarget);
    }
}

// Dividing by w leaves tan(half angle) in x. From level, a pitch input of 100 gives x = tan(-50) =
// -1.19, read back as -100 degrees, clamped to -90 and stored as tan(-45) = -1.
glm::quat MouseLook::ClampPitch(glm::quat q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angleX = 114.59156f * std::atan(q.x);  // 2 * atan(x) in degrees
    angleX = std::clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.008726646f * angleX);  // half the angle in radians
    return q;
}
