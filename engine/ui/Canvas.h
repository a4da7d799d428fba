#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

// The root of an interface: everything below its object is laid out on it and drawn over the
// 3D view. A canvas is designed at referenceResolution (canvas units) and scaled to the screen
// keeping its aspect (see UiLayout::CanvasScale); it always covers the whole screen, so on a
// wider screen it is wider in canvas units. A canvas inside another canvas is laid out as part
// of the outer one.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 scales with the screen's width, 1 with its height, 0.5 balances both.
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw on top and take pointers first.
    int sortOrder = 0;
    // Tab, arrows and the D-pad move the focus among this canvas's controls.
    bool keyboardNavigation = true;

    float ScaleFor(glm::vec2 screen) const;
    // Canvas units of a screen: screen / scale.
    glm::vec2 SizeFor(glm::vec2 screen) const;

    static void RegisterFields(ComponentRegistry::Builder<Canvas>& r);
};

}  // namespace qm
