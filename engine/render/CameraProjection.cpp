#include "engine/render/CameraProjection.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace qm {

namespace {

glm::vec3 Unproject(const glm::mat4& inverseViewProjection, const glm::vec3& ndc) {
    glm::vec4 p = inverseViewProjection * glm::vec4(ndc, 1.0f);
    return glm::vec3(p) / p.w;
}

}  // namespace

float CameraProjection::aspect() const {
    return pixelRect.w > 0.0f ? pixelRect.z / pixelRect.w : 1.0f;
}

glm::mat4 CameraProjection::View() const {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(world);
}

glm::mat4 CameraProjection::Projection() const {
    float n = std::max(nearClip, 1e-4f);
    float f = std::max(farClip, n * 1.001f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

Ray CameraProjection::ScreenPointToRay(const glm::vec3& screenPoint) const {
    glm::vec2 ndc((screenPoint.x - pixelRect.x) / pixelRect.z * 2.0f - 1.0f,
                  (screenPoint.y - pixelRect.y) / pixelRect.w * 2.0f - 1.0f);
    glm::mat4 inv = glm::inverse(ViewProjection());
    glm::vec3 nearPoint = Unproject(inv, {ndc, -1.0f});
    glm::vec3 farPoint = Unproject(inv, {ndc, 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(worldPoint, 1.0f);
    float depth = (View() * glm::vec4(worldPoint, 1.0f)).z;
    // w is the view depth for a perspective lens and 1 for an orthographic one; a point exactly
    // in the camera's plane has no screen position, so it maps far off screen instead of NaN.
    float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {pixelRect.x + (ndc.x + 1.0f) * 0.5f * pixelRect.z,
            pixelRect.y + (ndc.y + 1.0f) * 0.5f * pixelRect.w, depth};
}

glm::vec3 CameraProjection::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    Ray ray = ScreenPointToRay(screenPoint);
    glm::vec3 forward = glm::normalize(rotation) * glm::vec3(0, 0, 1);
    // Walk the ray until the point is screenPoint.z in front of the camera's plane.
    float along = glm::dot(ray.direction, forward);
    float start = glm::dot(ray.origin - position, forward);
    return ray.GetPoint((screenPoint.z - start) / along);
}

}  // namespace qm
