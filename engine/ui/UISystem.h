#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/platform/EngineSystem.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiRouter.h"
#include "engine/ui/UiTree.h"

namespace qm {

class Selectable;

// The interface service. Add it to the runtime after the input system.
//
// PollInput stage: this frame's pointer events (Input::PointerEvents, mouse and touch) go, in
// order, first to the pointer interceptors (things drawn above the interface, such as ad
// creatives; the first that returns true takes the event), then to the interface: a Down lands
// on the topmost element under it that catches pointers (highest canvas sortOrder first, then
// the last drawn: later in hierarchy order), and is handled by the nearest control on that
// object or above it. Inactive objects and disabled components catch nothing. Then the keys:
// Tab / Shift+Tab, arrows and the D-pad move the focus among the interactable controls of the
// topmost canvas that allows keyboard navigation; Enter and the gamepad's A activate the
// focused control. Escape (the back key) is left to the game. Last, the control under the mouse
// pointer (unless the pointer is captured for mouse look) is marked hovered, to be drawn lighter.
//
// Render stage (called by the renderer): BuildDrawList lays the interface out for the window
// and returns its quads (see UiDrawList.h), the focus highlight and the overlays last.
class UISystem : public EngineSystem {
public:
    UISystem();

    // The runtime's interface system, or nullptr.
    static UISystem* Current();

    void PollInput() override;
    void OnObjectDeactivating(GameObject& obj) override;
    void OnSceneUnloading() override;

    // One pointer event in screen pixels (the draw list's space), through the interceptors
    // and the interface, as PollInput does for each of Input's events. Tests feed these.
    void HandlePointer(const PointerEvent& event);
    // Cuts short every press on the control (it was disabled or made not interactable).
    void CancelPresses(const UiPointerTarget* target) { router.CancelTarget(target); }
    // True while the pointer is held on an interface control (not passing to the 3D view).
    bool IsPointerOnControl(int id) const;

    const UiDrawList& BuildDrawList(int windowWidth, int windowHeight);
    const UiDrawList& drawList() const { return list; }

    using PointerInterceptor = std::function<bool(const PointerEvent&)>;
    using Overlay = std::function<void(UiDrawList&)>;
    // Returns an id for removal. Later interceptors are asked first (the newest overlay is on top).
    int AddPointerInterceptor(PointerInterceptor interceptor);
    void RemovePointerInterceptor(int id);
    // Drawn after the interface, in the order added.
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // Keyboard focus.
    Selectable* focused() const;
    void SetFocus(Selectable* control);
    void FocusNext(bool backwards = false);
    void MoveFocus(glm::ivec2 direction);  // x right, y down
    void SubmitFocused();
    bool focusVisible() const { return showFocus; }
    // The control the mouse pointer rests on, or nullptr.
    Selectable* hovered() const { return hoveredControl.get(); }
    glm::vec4 focusColor{1.0f, 0.82f, 0.3f, 1.0f};
    float focusThickness = 3.0f;  // canvas units

private:
    void RefreshHits(glm::vec2 screen);
    void RefreshFocus(glm::vec2 screen);
    void HandleKeys();
    void DrawFocus(const std::vector<UiNode>& nodes);
    void UpdateHover(glm::vec2 mouse, bool pointerMoved);
    void SetHoveredControl(Selectable* control);

    UiRouter router;
    UiNavigator navigator;
    UiDrawList list;
    bool showFocus = false;
    Ref<Selectable> hoveredControl;
    glm::vec2 lastMouse{-1.0f};
    int nextId = 1;
    std::vector<std::pair<int, PointerInterceptor>> interceptors;
    std::vector<std::pair<int, Overlay>> overlays;
};

}  // namespace qm
