#pragma once

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiPointerTarget.h"

namespace qm {

// Something a pointer can land on this frame. A null target blocks pointers without handling
// them (a panel's image in front of a button).
struct UiHit {
    UiBox rect{0.0f};        // window pixels
    UiBox targetRect{0.0f};  // the handling element's own rect (a button's, when its label was hit)
    float scale = 1.0f;
    UiPointerTarget* target = nullptr;
    std::shared_ptr<Lifetime> life;  // the target's; null when it cannot die (tests)
};

// Routes pointer events to interface elements: a Down goes to the topmost hit under it (the
// last in draw order); its Drag and Up events follow that press; an Up over the same element
// makes a click. Each pointer id (mouse, every finger) is a press of its own.
class UiRouter {
public:
    // This frame's hits, back to front.
    void SetHits(std::vector<UiHit> hits);
    const std::vector<UiHit>& hits() const { return hitList; }
    // The topmost hit containing the point, or nullptr.
    const UiHit* HitTest(glm::vec2 point) const;

    // True when the interface took the event (it landed on an element or continued a press).
    bool Handle(const PointerEvent& event);
    // Cut presses short (OnPointerCancel, no release, no click): of one pointer, of one target, or all.
    void CancelPointer(int id);
    void CancelTarget(const UiPointerTarget* target);
    void CancelAll();
    bool IsPressed(const UiPointerTarget* target) const;
    bool IsPointerPressing(int id) const;
    // Elements held down now (a target appears once per pointer holding it).
    std::vector<UiPointerTarget*> PressedTargets() const;

private:
    struct Press {
        int id;
        UiPointerTarget* target;  // null: the press landed on a blocker
        std::shared_ptr<Lifetime> life;
        glm::vec2 pressPosition;
        UiBox rect;
        float scale;
    };
    const UiHit* Current(const UiPointerTarget* target) const;
    UiPointer Describe(const Press& press, const PointerEvent& event);
    enum class End { Release, Click, Cancel };
    void Release(size_t index, const PointerEvent& event, End end);
    static bool Alive(const std::shared_ptr<Lifetime>& life) { return !life || life->alive; }

    std::vector<UiHit> hitList;
    std::vector<Press> presses;
};

}  // namespace qm
