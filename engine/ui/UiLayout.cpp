/*
 * Computes rectangles from anchors and pivots, and converts between canvas units and window
 * pixels. No state is kept, so ToWindow and ToCanvasPoint undo each other only when given the same
 * scale and screen height.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace qm {

float UiLayout::CanvasScale(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    float t = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

UiBox UiLayout::ChildRect(const UiBox& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    glm::vec2 origin(parent.x, parent.y);
    glm::vec2 size(parent.z, parent.w);
    glm::vec2 lo = origin + anchorMin * size;
    glm::vec2 hi = origin + anchorMax * size;
    // Anchors 0 to 1 in a parent 100 wide, with sizeDelta -20, pivot 0.5 and no offset, give width
    // 80 and left edge 50 - 40 = 10.
    glm::vec2 own = hi - lo + sizeDelta;
    glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    glm::vec2 corner = pivotAt - own * pivot;
    return {corner.x, corner.y, own.x, own.y};
}

UiBox UiLayout::ToWindow(const UiBox& r, float scale, float screenHeight) {
    // r.y + r.w is the top edge while y points up, so it becomes the window rect's min y.
    return {r.x * scale, screenHeight - (r.y + r.w) * scale, r.z * scale, r.w * scale};
}

glm::vec2 UiLayout::ToCanvasPoint(glm::vec2 p, float scale, float screenHeight) {
    return {p.x / scale, (screenHeight - p.y) / scale};
}

bool UiLayout::Contains(const UiBox& b, glm::vec2 p) {
    return p.x >= b.x && p.x < b.x + b.z && p.y >= b.y && p.y < b.y + b.w;
}

}  // namespace qm
