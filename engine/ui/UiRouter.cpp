/*
 * Turns a stream of pointer events into down, drag, up, click and cancel calls on interface
 * elements. Handle opens a press on Down and looks its target up again in the current hits on
 * later events, so SetHits has to supply fresh hits before events are handled. Presses end through
 * Release, whether by a real Up or by one of the cancel methods. Lifetimes are checked before a
 * stored target is called, because elements can die between events or inside a callback.
 */
#include "engine/ui/UiRouter.h"

#include <algorithm>

namespace qm {

void UiRouter::SetHits(std::vector<UiHit> hits) {
    hitList = std::move(hits);
}

const UiHit* UiRouter::HitTest(glm::vec2 point) const {
    // Hits are stored back to front, so walking from the end finds the topmost one first.
    for (auto it = hitList.rbegin(); it != hitList.rend(); ++it)
        if (Alive(it->life) && UiLayout::Contains(it->rect, point)) return &*it;
    return nullptr;
}

const UiHit* UiRouter::Current(const UiPointerTarget* target) const {
    for (const UiHit& h : hitList)
        if (h.target == target && Alive(h.life)) return &h;
    return nullptr;
}

UiPointer UiRouter::Describe(const Press& press, const PointerEvent& event) {
    UiPointer p;
    p.id = event.id;
    p.position = event.position;
    p.delta = event.delta;
    p.pressPosition = press.pressPosition;
    p.rect = press.rect;
    p.scale = press.scale;
    return p;
}

bool UiRouter::Handle(const PointerEvent& event) {
    auto press =
        std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.id == event.id; });
    if (event.phase == PointerPhase::Down) {
        // The old press must end before a new one with the same id is stored, or later lookups by
        // id would keep finding the old one.
        if (press != presses.end()) Release(size_t(press - presses.begin()), event, End::Cancel);  // a lost Up
        const UiHit* hit = HitTest(event.position);
        if (!hit) return false;
        Press p{event.id, hit->target, hit->life, event.position, hit->targetRect, hit->scale};
        // Stored before the callback, so OnPointerDown already sees itself as pressed and can
        // cancel the press.
        presses.push_back(p);
        if (p.target) p.target->OnPointerDown(Describe(p, event));
        return true;
    }
    if (press == presses.end()) return false;
    size_t index = size_t(press - presses.begin());
    if (press->target) {
        const UiHit* now = Current(press->target);
        if (!now) {  // the element went away while pressed
            Release(index, event, End::Cancel);
            return true;
        }
        // The rect is refreshed from the current layout, so a drag on an element that moves or
        // resizes is measured against where it is now.
        press->rect = now->targetRect;
        press->scale = now->scale;
    }
    if (event.phase == PointerPhase::Move) {
        if (press->target && Alive(press->life)) press->target->OnDrag(Describe(*press, event));
        return true;
    }
    const UiHit* over = HitTest(event.position);
    // A press on a blocker has a null target and may compare equal here, but Release returns
    // before calling anything.
    Release(index, event, over && over->target == press->target ? End::Click : End::Release);
    return true;
}

void UiRouter::Release(size_t index, const PointerEvent& event, End end) {
    // Copied and erased before any callback, so a handler that cancels presses or starts others
    // cannot end this one twice or invalidate p.
    Press p = presses[index];
    presses.erase(presses.begin() + static_cast<std::ptrdiff_t>(index));
    if (!p.target || !Alive(p.life)) return;
    UiPointer info = Describe(p, event);
    if (end == End::Cancel) return p.target->OnPointerCancel(info);
    p.target->OnPointerUp(info);
    // Checked again because OnPointerUp may have destroyed the element.
    if (end == End::Click && Alive(p.life)) p.target->OnPointerClick(info);
}

void UiRouter::CancelPointer(int id) {
    for (size_t i = 0; i < presses.size(); ++i) {
        if (presses[i].id != id) continue;
        // No real event exists here, so an Up at the press position stands in for it.
        PointerEvent e{id, PointerPhase::Up, presses[i].pressPosition, {}};
        Release(i, e, End::Cancel);
        return;
    }
}

void UiRouter::CancelTarget(const UiPointerTarget* target) {
    // Runs backwards because Release erases the entry and shifts later ones down. The bounds check
    // covers OnPointerCancel handlers that remove further presses.
    for (size_t i = presses.size(); i-- > 0;) {
        if (i >= presses.size() || presses[i].target != target) continue;
        PointerEvent e{presses[i].id, PointerPhase::Up, presses[i].pressPosition, {}};
        Release(i, e, End::Cancel);
    }
}

void UiRouter::CancelAll() {
    while (!presses.empty()) {
        PointerEvent e{presses.back().id, PointerPhase::Up, presses.back().pressPosition, {}};
        Release(presses.size() - 1, e, End::Cancel);
    }
}

bool UiRouter::IsPressed(const UiPointerTarget* target) const {
    return std::any_of(presses.begin(), presses.end(), [&](const Press& p) { return p.target == target; });
}

bool UiRouter::IsPointerPressing(int id) const {
    return std::any_of(presses.begin(), presses.end(), [&](const Press& p) { return p.id == id; });
}

}  // namespace qm

namespace qm {
std::vector<UiPointerTarget*> UiRouter::PressedTargets() const {
    std::vector<UiPointerTarget*> out;
    for (const Press& p : presses)
        if (p.target) out.push_back(p.target);
    return out;
}
}  // namespace qm
