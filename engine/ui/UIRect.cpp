/*
 * Answers where an object lies by asking UiTree with the current screen size on each call, so
 * nothing is stored here that could go stale when the screen or a field changes.
 */
#include "engine/ui/UIRect.h"

#include "engine/ui/UiTree.h"

namespace qm {

UiBox UIRect::CanvasRect() const {
    return UiTree::CanvasRect(gameObject(), UiTree::ScreenSize());
}

UiBox UIRect::WindowRect() const {
    return UiTree::WindowRect(gameObject(), UiTree::ScreenSize());
}

void UIRect::RegisterFields(ComponentRegistry::Builder<UIRect>& r) {
    r.Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
}

QM_COMPONENT(UIRect, UIRect::RegisterFields(r))

}  // namespace qm
