/*
 * Passes a graphic's colour through its tinting control's Shade, or returns it unchanged without
 * one.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/ui/Selectable.h"

namespace qm {

glm::vec4 UiGraphic::DrawColor() const {
    const Selectable* s = tintedBy.get();
    return s ? s->Shade(color) : color;
}

void UiGraphic::SetTintedBy(Selectable* control) {
    tintedBy = control;
}

}  // namespace qm
