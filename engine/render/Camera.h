#pragma once

#include "engine/object/Component.h"
#include "engine/object/Layers.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

class RenderTexture;

enum class CameraClearFlags : uint8_t {
    SolidColor,  // clear colour and depth of the viewport to backgroundColor ("skybox" reads as this)
    Depth,       // keep the colour drawn by cameras before, clear depth: draws on top of them
    Nothing,     // keep both
};

// A view of the scene. Cameras draw in ascending depth, each into its viewport (rect) of the
// screen or of its targetTexture. Screen points are pixels with the origin at the bottom-left of
// the screen (y up); a camera with a target texture measures them in that texture's pixels.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;               // vertical, degrees (perspective)
    float nearClipPlane = 0.1f;              // world units
    float farClipPlane = 200.0f;             // world units
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as fractions of the target
    float depth = 0.0f;                      // draw order: higher draws later, on top
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;             // half the view height in world units (orthographic)
    uint32_t cullingMask = Layers::AllLayers;  // layers this camera draws
    // Whether the scene's distance fog applies: a minimap camera high above the house turns it
    // off, or it would see nothing but fog.
    bool fog = true;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera
    // without a target texture; null when there is none.
    static Camera* main();
    // Every active and enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Viewport size in pixels: rect times the screen (or the target texture).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    // Screen pixels of a world point; z is its distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

    // Lens, pose and viewport of this frame (what the renderer draws with).
    CameraProjection Projection() const;
    // Pixel size of what the camera draws into: the screen or the target texture.
    glm::ivec2 TargetSize() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qm
