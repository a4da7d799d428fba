/*
 * Turns polled pointers and keys into presses, hover and focus, and builds the quads that show the
 * interface. Pointers pass the interceptors and then the router, keys drive the navigator, and
 * hover is settled last. Hits, focus candidates and quads are each built from a fresh
 * UiTree::Collect. The navigator holds the focus itself, while showFocus only says whether its
 * frame is drawn: key moves turn it on and a pointer press turns it off. Deactivated objects and
 * unloading scenes must be reported here so that held presses and focus are let go.
 */
#include "engine/ui/UISystem.h"

#include <climits>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwipeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

namespace qm {

namespace {

// Scenes name the interface's components only by text. Taking an address from each of their
// files keeps those files, and so their registrations, in every program with this system.
void KeepComponentRegistrations() {
    static volatile const void* const keep[] = {
        reinterpret_cast<const void*>(&Canvas::RegisterFields),
        reinterpret_cast<const void*>(&UIRect::RegisterFields),
        reinterpret_cast<const void*>(&Image::RegisterFields),
        reinterpret_cast<const void*>(&Text::RegisterFields),
        reinterpret_cast<const void*>(&Button::RegisterFields),
        reinterpret_cast<const void*>(&Slider::RegisterFields),
        reinterpret_cast<const void*>(&Toggle::RegisterFields),
        reinterpret_cast<const void*>(&Joystick::RegisterFields),
        reinterpret_cast<const void*>(&SwipeArea::RegisterFields),
    };
    (void)keep;
}

bool Usable(const Component& c) {
    return c.IsAlive() && c.enabled();
}

// The nearest pointer-handling component on the object or above it, inside its canvas.
Component* HandlerOf(GameObject& obj) {
    // The canvas object's own components are still tried before the walk stops, but nothing above
    // the nearest canvas is. A click on a button's label finds the button this way.
    for (Transform* t = &obj.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().Components())
            if (Usable(*c) && dynamic_cast<UiPointerTarget*>(c.get())) return c.get();
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// A pointer target counts without any graphic, which lets an invisible SwipeArea be hit. A label
// with raycastTarget off on an object of its own does not count, so it never shields what lies
// under it.
bool CatchesPointers(const GameObject& obj) {
    for (const auto& c : obj.Components()) {
        if (!Usable(*c)) continue;
        if (auto* g = dynamic_cast<const UiGraphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const UiPointerTarget*>(c.get())) return true;
    }
    return false;
}

// The root counts as being under itself.
bool IsUnder(const GameObject& obj, const GameObject& root) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

UISystem::UISystem() {
    KeepComponentRegistrations();
}

UISystem* UISystem::Current() {
    // Null while no Runtime exists, for instance when a control is disabled outside one, so
    // callers have to check.
    return Runtime::Exists() ? Runtime::Get().GetSystem<UISystem>() : nullptr;
}

void UISystem::PollInput() {
    glm::vec2 screen = UiTree::ScreenSize();
    // With a drawable of 2000x1200 on a window of 1000x600 the factor is 2, and a press at (300,
    // 200) becomes (600, 400). A window without size would divide by zero, so positions then stay
    // unscaled.
    glm::vec2 window = glm::vec2(Input::windowSize());
    // Pointers come in window pixels; the interface is laid out on the drawable (HiDPI).
    glm::vec2 toScreen = (window.x > 0.0f && window.y > 0.0f) ? screen / window : glm::vec2(1.0f);
    std::vector<PointerEvent> events = Input::PointerEvents();
    for (PointerEvent e : events) {
        e.position *= toScreen;
        e.delta *= toScreen;
        HandlePointer(e);
    }
    // Keys come after pointers, so a Tab in the same poll as a press shows the focus frame again
    // after the press hid it.
    HandleKeys();
    UpdateHover(Input::mousePosition() * toScreen, !events.empty());
}

void UISystem::UpdateHover(glm::vec2 mouse, bool pointerMoved) {
    // A captured pointer looks around; an unfocused window has no pointer over it.
    if (Input::pointerLocked() || !Input::hasFocus()) {
        SetHoveredControl(nullptr);
        return;
    }
    Selectable* current = hoveredControl.get();
    // A resting pointer keeps its control without a new hit test, but not once that control is
    // disabled or its object inactive.
    if (current && (!current->gameObject().activeInHierarchy() || !current->enabled())) current = nullptr;
    // Hit-testing needs the layout: only when the pointer moved.
    if (mouse != lastMouse || pointerMoved) {
        lastMouse = mouse;
        RefreshHits(UiTree::ScreenSize());
        const UiHit* hit = router.HitTest(mouse);
        // Hitting a target that is not a Selectable, such as a SwipeArea, clears the hover too.
        current = hit ? dynamic_cast<Selectable*>(hit->target) : nullptr;
    }
    SetHoveredControl(current);
}

void UISystem::SetHoveredControl(Selectable* control) {
    Selectable* before = hoveredControl.get();
    // Returning early for the same control keeps its hover flag from being switched off and on
    // again.
    if (before == control) return;
    if (before) before->SetHovered(false);
    hoveredControl = control;
    if (control) control->SetHovered(true);
}

void UISystem::HandlePointer(const PointerEvent& event) {
    // Iterates over a copy, because an interceptor may add or remove interceptors while it runs.
    // The newest is asked first, and the first to return true keeps the event from the router.
    auto asked = interceptors;
    for (auto it = asked.rbegin(); it != asked.rend(); ++it) {
        if (!it->second(event)) continue;
        // Whatever the interface held with this pointer is over.
        if (router.IsPointerPressing(event.id)) router.CancelPointer(event.id);
        return;
    }
    // A Move goes to the router with the hits already stored, which saves collecting the whole
    // tree for each step of a drag.
    if (event.phase != PointerPhase::Move) RefreshHits(UiTree::ScreenSize());
    // Only the frame is hidden; the navigator keeps its focused control, so key navigation can go
    // on from there.
    if (event.phase == PointerPhase::Down) showFocus = false;
    router.Handle(event);
}

bool UISystem::IsPointerOnControl(int id) const {
    return router.IsPointerPressing(id) && !router.PressedTargets().empty();
}

void UISystem::RefreshHits(glm::vec2 screen) {
    std::vector<UiNode> nodes = UiTree::Collect(screen);
    // The map points into nodes, so nodes must not grow or shrink until the hits are built.
    std::unordered_map<const GameObject*, const UiNode*> byObject;
    for (const UiNode& n : nodes) byObject[n.object] = &n;
    std::vector<UiHit> hits;
    for (const UiNode& n : nodes) {
        if (!CatchesPointers(*n.object)) continue;
        UiHit h;
        h.rect = n.rect;
        h.targetRect = n.rect;
        h.scale = n.scale;
        // For an image inside a slider, rect is the image's but targetRect is the slider's, so a
        // drag is measured against the whole slider. A raycast graphic with no handler above it is
        // still listed, without a target.
        if (Component* handler = HandlerOf(*n.object)) {
            h.target = dynamic_cast<UiPointerTarget*>(handler);
            h.life = handler->LifetimeToken();
            if (auto it = byObject.find(&handler->gameObject()); it != byObject.end())
                h.targetRect = it->second->rect;
        }
        hits.push_back(std::move(h));
    }
    router.SetHits(std::move(hits));
}

void UISystem::RefreshFocus(glm::vec2 screen) {
    // Focus stays on the topmost group that has something to focus. A group is the nearest canvas
    // of an element, so a window nested in the level's canvas with a higher sort order keeps the
    // keyboard inside it while it is open; equal orders go to the later one, as drawn.
    std::vector<UiNode> nodes = UiTree::Collect(screen);
    std::vector<UiFocusCandidate> best;
    // Lower than any real key, as indexes start at 0: even a group with sort order INT_MIN beats
    // it.
    std::pair<int, int> bestKey{INT_MIN, -1};
    std::unordered_map<const Canvas*, std::vector<UiFocusCandidate>> groups;
    // The map has no order of its own, so this list remembers which group was met first.
    std::vector<const Canvas*> order;
    for (const UiNode& n : nodes) {
        // Both the node's canvas and the nearest one must allow keyboard navigation, so turning it
        // off on either takes the element out.
        if (!n.canvas->keyboardNavigation) continue;
        const Canvas* group = n.object->GetComponentInParent<Canvas>();
        if (!group) group = n.canvas;
        if (!group->keyboardNavigation) continue;
        for (Selectable* s : n.object->GetComponents<Selectable>()) {
            // Skipped before its group is created, so a window with nothing usable in it never
            // takes the focus from the group behind.
            if (!Usable(*s) || !s->IsInteractable()) continue;
            auto [it, added] = groups.try_emplace(group);
            if (added) order.push_back(group);
            it->second.push_back({n.rect, s, s->LifetimeToken()});
        }
    }
    for (size_t i = 0; i < order.size(); ++i) {
        // Nested canvases rank by their own order on top of their root canvas's place.
        std::pair<int, int> key{order[i]->sortOrder, static_cast<int>(i)};
        // Pairs compare sort order first: a window at (10, 1) beats the level at (0, 0), and of
        // two groups with order 0 the one at (0, 1) wins.
        if (key > bestKey) {
            bestKey = key;
            best = groups[order[i]];
        }
    }
    // With no group left this hands over an empty list, so candidates from an earlier layout do
    // not linger.
    navigator.SetCandidates(std::move(best));
}

void UISystem::HandleKeys() {
    bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    bool tab = Input::GetKeyDown(Key::Tab);
    glm::ivec2 dir(0);
    // One direction is taken per call, and later lines overwrite earlier ones: Left and Down
    // pressed together move down. Up is -1 because y grows downwards here.
    if (Input::GetKeyDown(Key::Left) || Input::GetGamepadButtonDown(GamepadButton::DPadLeft)) dir = {-1, 0};
    if (Input::GetKeyDown(Key::Right) || Input::GetGamepadButtonDown(GamepadButton::DPadRight)) dir = {1, 0};
    if (Input::GetKeyDown(Key::Up) || Input::GetGamepadButtonDown(GamepadButton::DPadUp)) dir = {0, -1};
    if (Input::GetKeyDown(Key::Down) || Input::GetGamepadButtonDown(GamepadButton::DPadDown)) dir = {0, 1};
    bool submit = Input::GetKeyDown(Key::Enter) || Input::GetGamepadButtonDown(GamepadButton::A);
    // The order matters when keys coincide: focus moves first, so Enter acts on the control just
    // reached.
    if (tab) FocusNext(back);
    if (dir != glm::ivec2(0)) MoveFocus(dir);
    if (submit) SubmitFocused();
}

Selectable* UISystem::focused() const {
    return dynamic_cast<Selectable*>(navigator.focused());
}

void UISystem::SetFocus(Selectable* control) {
    // Candidates are rebuilt before the navigator is asked, here and in the methods below, since
    // controls may have appeared, moved or been disabled since the last time.
    RefreshFocus(UiTree::ScreenSize());
    navigator.Focus(control);
    showFocus = focused() != nullptr;
}

void UISystem::FocusNext(bool backwards) {
    RefreshFocus(UiTree::ScreenSize());
    navigator.Next(backwards);
    showFocus = focused() != nullptr;
}

void UISystem::MoveFocus(glm::ivec2 direction) {
    RefreshFocus(UiTree::ScreenSize());
    navigator.Move(direction);
    showFocus = focused() != nullptr;
}

void UISystem::SubmitFocused() {
    RefreshFocus(UiTree::ScreenSize());
    navigator.Submit();
}

// Covers obj and everything below it; presses and focus elsewhere carry on. It has to run while
// the components still exist, because it climbs from each to its parents.
void UISystem::OnObjectDeactivating(GameObject& obj) {
    for (UiPointerTarget* target : router.PressedTargets()) {
        auto* c = dynamic_cast<Component*>(target);
        if (c && c->IsAlive() && IsUnder(c->gameObject(), obj)) router.CancelTarget(target);
    }
    if (Selectable* f = focused(); f && IsUnder(f->gameObject(), obj)) navigator.Clear();
}

void UISystem::OnSceneUnloading() {
    SetHoveredControl(nullptr);
    // Lies outside the window, so the next hover update with the mouse inside it runs a hit test
    // even if the mouse has not moved.
    lastMouse = glm::vec2(-1.0f);
    router.CancelAll();
    router.SetHits({});
    navigator.Clear();
    navigator.SetCandidates({});
    showFocus = false;
}

const UiDrawList& UISystem::BuildDrawList(int windowWidth, int windowHeight) {
    list.Clear();
    list.windowWidth = windowWidth;
    list.windowHeight = windowHeight;
    std::vector<UiNode> nodes = UiTree::Collect({float(windowWidth), float(windowHeight)});
    // A window opened over the focused control (Enter on the menu's Options button) takes the
    // keyboard: the control behind it loses the focus and its frame.
    if (showFocus) {
        RefreshFocus(UiTree::ScreenSize());
        showFocus = focused() != nullptr;
    }
    for (const UiNode& n : nodes) {
        const auto& comps = n.object->Components();
        for (const auto& c : comps)
            if (auto* g = dynamic_cast<const UiGraphic*>(c.get()); g && Usable(*c))
                g->Draw(list, n.rect, n.scale);
        // A second pass, so a control's own quads land above the graphics of its object whatever
        // the order of the components.
        for (const auto& c : comps)
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && Usable(*c))
                s->DrawControl(list, n.rect, n.scale);
    }
    // Quads added later lie on top: the focus frame goes above the elements, and the overlays
    // above the frame.
    DrawFocus(nodes);
    // Copied because an overlay may add or remove overlays while it runs.
    auto drawOverlays = overlays;
    for (auto& [id, overlay] : drawOverlays) overlay(list);
    return list;
}

void UISystem::DrawFocus(const std::vector<UiNode>& nodes) {
    Selectable* f = showFocus ? focused() : nullptr;
    if (!f) return;
    for (const UiNode& n : nodes) {
        if (n.object != &f->gameObject()) continue;
        const UiBox& r = n.rect;
        float t = focusThickness * n.scale;
        // The top and bottom strips own the corners, so a translucent focusColor is not blended
        // twice there. For a rect at (100, 50) sized 200x40 and t 2, the top strip is {98, 48,
        // 204, 2} and the left one {98, 50, 2, 40}.
        const UiBox edges[] = {{r.x - t, r.y - t, r.z + 2 * t, t},
                               {r.x - t, r.y + r.w, r.z + 2 * t, t},
                               {r.x - t, r.y, t, r.w},
                               {r.x + r.z, r.y, t, r.w}};
        for (const UiBox& e : edges) {
            UiQuad q;
            q.rect = e;
            q.color = focusColor;
            list.quads.push_back(q);
        }
        return;
    }
}

int UISystem::AddPointerInterceptor(PointerInterceptor interceptor) {
    // Interceptors and overlays draw ids from one counter, so no id is in both lists and passing
    // one to the wrong remove method does nothing.
    interceptors.emplace_back(nextId, std::move(interceptor));
    return nextId++;
}

void UISystem::RemovePointerInterceptor(int id) {
    std::erase_if(interceptors, [id](const auto& e) { return e.first == id; });
}

int UISystem::AddOverlay(Overlay overlay) {
    // Appended at the end, so overlays run in the order they were added and the newest draws on
    // top.
    overlays.emplace_back(nextId, std::move(overlay));
    return nextId++;
}

void UISystem::RemoveOverlay(int id) {
    std::erase_if(overlays, [id](const auto& e) { return e.first == id; });
}

}  // namespace qm
