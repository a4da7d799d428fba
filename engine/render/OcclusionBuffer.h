#pragma once

#include "engine/render/CameraProjection.h"

#include <vector>

#include <glm/glm.hpp>

namespace qm {

// A coarse depth picture of a view's solid boxes, drawn on the CPU before anything goes to GL,
// so that what lies wholly behind them is never sent. In a house most of what the frustum keeps
// is in other rooms or on other storeys, behind walls and slabs: on software GL such hidden
// meshes still cost their triangles and a depth test per pixel. Both sides are conservative: a
// buffer pixel counts as covered only where a box face covers all of it, at the face's farthest
// depth over the pixel, and a box is hidden only when the nearest point of it in view is behind
// every pixel its outline touches, by a margin. So nothing that would show a single pixel is
// ever left out.
class OcclusionBuffer {
public:
    static constexpr int Width = 160;  // pixels across; the height follows the view's shape

    // Clears the picture for a camera; its pixel rect gives the shape.
    void Begin(const CameraProjection& camera);
    // A solid box: the unit cube under `model` (any affine transform). Only the faces turned to
    // the camera cover, as GL culls the others: from inside a box it hides nothing.
    void AddBox(const glm::mat4& model);
    // Whether every point of a world-space box lies behind the boxes added so far.
    bool Hides(const glm::vec3& boundsMin, const glm::vec3& boundsMax) const;

    int height() const { return rows; }

private:
    struct ScreenPoint {
        float x, y;  // buffer pixels
        float z;     // nearness: larger is nearer (see ToScreen)
    };
    void AddPolygon(const glm::vec4* clip, int count);
    void AddConvex(const ScreenPoint* points, int count);
    ScreenPoint ToScreen(const glm::vec4& clip) const;

    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    int rows = 1;
    bool empty = true;
    float parallelSlack = 0.0f;
    std::vector<float> depth;  // nearness of the farthest point of the nearest cover, by pixel
};

}  // namespace qm
