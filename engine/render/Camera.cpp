/*
 * Keeps the list of enabled cameras and turns a camera's fields and transform into a
 * CameraProjection. The enable and disable hooks maintain the list, and main() searches it in the
 * order cameras were enabled. Pixel sizes, aspect and point conversions each build a fresh
 * projection, so they follow the current transform, viewport and target size with no cache to
 * invalidate.
 */
#include "engine/render/Camera.h"

#include "engine/object/GameObject.h"
#include "engine/render/EnumField.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace qm {

template <>
struct EnumNames<CameraClearFlags> {
    // "skybox" is accepted but maps to SolidColor, so such a camera clears as a plain-coloured one
    // does.
    static constexpr std::array<std::pair<std::string_view, CameraClearFlags>, 4> values = {{
        {"solidColor", CameraClearFlags::SolidColor},
        {"skybox", CameraClearFlags::SolidColor},
        {"depth", CameraClearFlags::Depth},
        {"nothing", CameraClearFlags::Nothing},
    }};
};

namespace {

// The pointers are not owned: a camera has to pass through OnDisable before it is freed, or main()
// would follow a dangling pointer.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// The tag wins even for a camera that draws into a texture. Failing that, the first enabled camera
// without a target texture is taken, and null is returned when neither exists.
Camera* Camera::main() {
    const auto& cameras = EnabledCameras();
    for (Camera* c : cameras)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    for (Camera* c : cameras)
        if (!c->targetTexture) return c;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

glm::ivec2 Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {Screen::width(), Screen::height()};
}

CameraProjection Camera::Projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.fieldOfView = fieldOfView;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    glm::vec2 size = TargetSize();
    // A viewport is clipped to its target, as engines of this kind do with rect.
    glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
    // The far edge is clamped separately, so a rect with x = -0.25 and width 0.75 covers 0 to 0.5
    // of the target, not 0 to 0.75.
    glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: on a 1281-pixel
    // target an edge at 0.25 falls on pixel 320 for both.
    glm::vec2 from = glm::round(lo * size), to = glm::round(hi * size);
    // At least one pixel each way, so that an empty rect does not give a zero size to divide by.
    p.pixelRect = {from, glm::max(to - from, glm::vec2(1.0f))};
    return p;
}

int Camera::pixelWidth() const {
    // pixelRect holds whole numbers already, so the cast loses nothing.
    return static_cast<int>(Projection().pixelRect.z);
}
int Camera::pixelHeight() const {
    return static_cast<int>(Projection().pixelRect.w);
}
float Camera::aspect() const {
    return Projection().aspect();
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    return Projection().ScreenPointToRay(screenPoint);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    return Projection().WorldToScreenPoint(worldPoint);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return Projection().ScreenToWorldPoint(screenPoint);
}

QM_COMPONENT(Camera, RenderTexture::RegisterAssetLoader(); r.Field("fieldOfView", &Camera::fieldOfView);
             r.Field("nearClipPlane", &Camera::nearClipPlane); r.Field("farClipPlane", &Camera::farClipPlane);
             r.Field("rect", &Camera::rect); r.Field("depth", &Camera::depth);
             r.Field("clearFlags", &Camera::clearFlags); r.Field("backgroundColor", &Camera::backgroundColor);
             r.Field("orthographic", &Camera::orthographic);
             r.Field("orthographicSize", &Camera::orthographicSize);
             r.Field("cullingMask", &Camera::cullingMask); r.Field("fog", &Camera::fog);
             r.Field("targetTexture", &Camera::targetTexture))

}  // namespace qm
