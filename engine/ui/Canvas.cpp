/*
 * Both conversions rest on one factor from UiLayout::CanvasScale, in screen pixels per canvas
 * unit.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiLayout.h"

namespace qm {

float Canvas::ScaleFor(glm::vec2 screen) const {
    return UiLayout::CanvasScale(screen, referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::SizeFor(glm::vec2 screen) const {
    // At a scale of 1.5 a 1920x1080 screen is 1280x720 canvas units.
    return screen / ScaleFor(screen);
}

void Canvas::RegisterFields(ComponentRegistry::Builder<Canvas>& r) {
    r.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("keyboardNavigation", &Canvas::keyboardNavigation);
}

QM_COMPONENT(Canvas, Canvas::RegisterFields(r))

}  // namespace qm
