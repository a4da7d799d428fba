#pragma once

#include <glm/glm.hpp>

namespace qm {

// A rectangle: x, y of its min corner, then width and height.
using UiBox = glm::vec4;

// The maths of interface layout, free of objects so it can be checked on its own.
//
// Canvas units ("reference pixels") are the units scenes write: a canvas is
// screen size / scale units large, with its origin at the BOTTOM-left and y up, as anchors
// and pivots are written ((0,0) bottom-left, (1,1) top-right). Window pixels have their origin
// at the top-left and y down (pointer events, the draw list).
class UiLayout {
public:
    // Scale from canvas units to window pixels for a canvas made for `reference`.
    // match 0 follows the width, 1 the height; in between the scale is interpolated in log
    // space, so a screen twice as wide and half as tall at match 0.5 keeps scale 1.
    static float CanvasScale(glm::vec2 screen, glm::vec2 reference, float match);

    // Rect of a child inside its parent's rect (both in canvas units). anchorMin/anchorMax are
    // fractions of the parent; anchoredPosition is the pivot's offset from the point the
    // anchors give for the pivot; sizeDelta is how much larger the rect is than the span
    // between its anchors.
    static UiBox ChildRect(const UiBox& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                           glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

    // Canvas units -> window pixels and back, for a canvas filling a screen of screenHeight.
    static UiBox ToWindow(const UiBox& canvasRect, float scale, float screenHeight);
    static glm::vec2 ToCanvasPoint(glm::vec2 windowPoint, float scale, float screenHeight);

    static bool Contains(const UiBox& box, glm::vec2 point);
};

}  // namespace qm
