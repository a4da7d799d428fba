#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace qm {

class Canvas;
class GameObject;

// An interface object of this frame with its place on screen.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    int canvasIndex = 0;  // position of its canvas in back-to-front order
    UiBox rect{0.0f};     // window pixels
    float scale = 1.0f;   // canvas units -> window pixels
};

// Walks the interface: canvases and the objects under them, with their rectangles.
class UiTree {
public:
    // The screen the interface is laid out on, in pixels (the renderer's drawable size).
    static glm::vec2 ScreenSize();
    // Active root canvases back to front: ascending sortOrder, then creation order.
    static std::vector<Canvas*> Canvases();
    // Every active object under the active canvases, back to front: canvas by canvas, in
    // hierarchy order (a parent before its children, earlier siblings first).
    static std::vector<UiNode> Collect(glm::vec2 screen);
    // The outermost canvas above (or on) the object, or nullptr.
    static Canvas* CanvasOf(const GameObject& obj);
    // The object's rect in canvas units for a screen size (scale written to *scale); outside a
    // canvas the screen itself at scale 1.
    static UiBox CanvasRect(const GameObject& obj, glm::vec2 screen, float* scale = nullptr);
    static UiBox WindowRect(const GameObject& obj, glm::vec2 screen);
};

}  // namespace qm
