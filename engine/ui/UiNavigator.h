#pragma once

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/UiPointerTarget.h"

namespace qm {

// An element that can take the keyboard focus this frame.
struct UiFocusCandidate {
    UiBox rect{0.0f};  // window pixels
    UiPointerTarget* target = nullptr;
    std::shared_ptr<Lifetime> life;  // null when it cannot die (tests)
};

// Keyboard and gamepad focus among the interactable elements of one screen: Tab walks them in
// hierarchy order (wrapping), a direction moves to the nearest element that way, Submit
// activates the focused one. With nothing focused, the first key focuses the first element.
class UiNavigator {
public:
    // This frame's candidates in hierarchy order. A focused element that is no longer among
    // them (hidden, made non-interactable) loses the focus.
    void SetCandidates(std::vector<UiFocusCandidate> candidates);
    const std::vector<UiFocusCandidate>& candidates() const { return list; }

    UiPointerTarget* focused() const;
    const UiFocusCandidate* focusedCandidate() const;
    void Focus(UiPointerTarget* target);  // ignored unless it is a candidate
    void Clear() { current = nullptr; }

    void Next(bool backwards = false);
    void Move(glm::ivec2 direction);  // x right, y down
    void Submit();

private:
    int IndexOf(const UiPointerTarget* target) const;

    std::vector<UiFocusCandidate> list;
    UiPointerTarget* current = nullptr;
};

}  // namespace qm
