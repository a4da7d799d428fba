/*
 * Passes pointer drags inside the target's rect on to two named TouchPadInput axes.
 */
#include "engine/ui/SwipeArea.h"

#include "engine/input/TouchPadInput.h"

namespace qm {

void SwipeArea::OnDrag(const UiPointer& p) {
    if (!isActiveAndEnabled() || !UiLayout::Contains(p.rect, p.position)) return;
    TouchPadInput::AddDelta(horizontalAxis, p.delta.x * sensitivity);
    // Pointer y grows downwards, so the sign is flipped: a delta.y of -10 at sensitivity 1 adds
    // 10.
    TouchPadInput::AddDelta(verticalAxis, -p.delta.y * sensitivity);
}

void SwipeArea::RegisterFields(ComponentRegistry::Builder<SwipeArea>& r) {
    r.Field("horizontalAxis", &SwipeArea::horizontalAxis)
        .Field("verticalAxis", &SwipeArea::verticalAxis)
        .Field("sensitivity", &SwipeArea::sensitivity);
}

QM_COMPONENT(SwipeArea, SwipeArea::RegisterFields(r))

}  // namespace qm
