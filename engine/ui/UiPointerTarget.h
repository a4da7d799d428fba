#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace qm {

// One pointer as an interface element sees it. Positions are window pixels (y down).
struct UiPointer {
    int id = -1;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since this pointer's previous event
    glm::vec2 pressPosition{0.0f};  // where it went down
    UiBox rect{0.0f};               // the element's rect now, window pixels
    float scale = 1.0f;             // canvas units -> window pixels of the element's canvas
};

// An element that handles pointers (buttons, sliders, toggles, the joystick, the swipe area)
// and, when it has the keyboard focus, keys.
// The press goes to the element under the pointer at Down; Drag and Up go to that same
// element wherever the pointer moves; Click follows Up when the pointer is released over it.
class UiPointerTarget {
public:
    virtual ~UiPointerTarget() = default;
    virtual void OnPointerDown(const UiPointer& /*p*/) {}
    virtual void OnDrag(const UiPointer& /*p*/) {}
    // The finger came up.
    virtual void OnPointerUp(const UiPointer& /*p*/) {}
    // The press was cut short instead: the element hidden, disabled or made not interactable, the
    // pointer taken by an overlay, the scene replaced. Not a release: a held button does not fire
    // its release. By default an element lets go as it does at a release (a joystick re-centres).
    virtual void OnPointerCancel(const UiPointer& p) { OnPointerUp(p); }
    virtual void OnPointerClick(const UiPointer& /*p*/) {}
    // Enter or the gamepad's A while focused.
    virtual void OnSubmit() {}
    // An arrow or D-pad direction while focused (x right, y down). Return true to keep it
    // (a slider takes left and right) instead of moving the focus.
    virtual bool OnNavigate(glm::ivec2 /*direction*/) { return false; }
    // Where a press lands on the element whose laid-out rect is given (window pixels): the rect
    // itself, unless the element draws parts outside it (a slider's knob at either end).
    virtual UiBox HitRect(const UiBox& rect) const { return rect; }
};

}  // namespace qm
