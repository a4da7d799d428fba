#pragma once

#include <vector>

#include "engine/ui/ListenerBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qm {

// A push button. onClick fires when a pointer goes down and up on it, or on Enter / the
// gamepad's A while it has the focus. onPress and onRelease fire as a pointer goes down and
// comes up, for buttons that are held (run, charge a throw). A press cut short, because the
// button was hidden, disabled or made not interactable while held, or an overlay took the
// pointer, fires onCancel instead of onRelease: the finger never let go, so what a release does
// (throw the carried item) must not happen. A non-interactable button swallows pointers without
// firing anything.
//
// Listeners bound in the scene (onClickBindings, onPressBindings, onReleaseBindings,
// onCancelBindings: lists of ListenerBinding) are kept apart from those code adds at run time:
// onClick.RemoveAllListeners() removes only the run-time ones.
class Button : public Selectable {
public:
    ButtonClickedEvent onClick;
    ButtonClickedEvent onPress;
    ButtonClickedEvent onRelease;
    ButtonClickedEvent onCancel;

    std::vector<ListenerBinding> onClickBindings;
    std::vector<ListenerBinding> onPressBindings;
    std::vector<ListenerBinding> onReleaseBindings;
    std::vector<ListenerBinding> onCancelBindings;

    // Clicks as a pointer would (when interactable).
    void Click();

    void Start() override;
    void OnPointerDown(const UiPointer& p) override;
    void OnPointerUp(const UiPointer& p) override;
    void OnPointerCancel(const UiPointer& p) override;
    void OnPointerClick(const UiPointer& p) override;
    void OnSubmit() override;

    static void RegisterFields(ComponentRegistry::Builder<Button>& r);

private:
    // Scene listeners are bound at Start, or at the first event if that comes earlier.
    void BindSceneListeners();
    bool sceneBound = false;
    int held = 0;  // presses that fired onPress and await their release or cancel
};

}  // namespace qm
