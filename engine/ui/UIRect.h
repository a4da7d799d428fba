#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiLayout.h"

namespace qm {

// Where an interface object sits inside its parent's rectangle. Written in canvas units with
// y up: anchors and pivot run from (0,0) at the parent's bottom-left to (1,1) at its top-right.
// An object under a canvas without a UIRect fills its parent's rectangle.
//   anchorMin/anchorMax  the part of the parent the rect is attached to (equal: a point)
//   pivot                the rect's own point that anchoredPosition places
//   anchoredPosition     the pivot's offset from where the anchors put it
//   sizeDelta            size beyond the anchors' span (the plain size when the anchors meet)
// Rects are recomputed from these every time they are asked for, so code may change the
// fields freely. The object's Transform gives the hierarchy; its position and scale are not used.
class UIRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // This object's rect in canvas units on the current screen, and in window pixels.
    UiBox CanvasRect() const;
    UiBox WindowRect() const;

    static void RegisterFields(ComponentRegistry::Builder<UIRect>& r);
};

}  // namespace qm
