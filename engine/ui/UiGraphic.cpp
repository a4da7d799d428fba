#include "engine/ui/UiGraphic.h"

#include "engine/ui/Selectable.h"

namespace qm {

glm::vec4 UiGraphic::DrawColor() const {
    const Selectable* s = tintedBy.get();
    return s ? color * s->CurrentTint() : color;
}

void UiGraphic::SetTintedBy(Selectable* control) {
    tintedBy = control;
}

}  // namespace qm
