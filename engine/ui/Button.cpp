/*
 * Turns pointer and submit events into calls to the button's listeners, binding those from the
 * scene before the first one fires. The count in held pairs each accepted press with one release
 * or cancel.
 */
#include "engine/ui/Button.h"

namespace qm {

void Button::BindSceneListeners() {
    if (sceneBound) return;
    // Set before binding, so later calls return early and no listener is added twice.
    sceneBound = true;
    ListenerBinding::BindAll(onClickBindings, onClick);
    ListenerBinding::BindAll(onPressBindings, onPress);
    ListenerBinding::BindAll(onReleaseBindings, onRelease);
    ListenerBinding::BindAll(onCancelBindings, onCancel);
}

void Button::Start() {
    BindSceneListeners();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    BindSceneListeners();
    onClick.Invoke();
}

void Button::OnPointerDown(const UiPointer& p) {
    Selectable::OnPointerDown(p);
    // A refused press leaves held unchanged, so its release or cancel fires nothing.
    if (!interactable) return;
    BindSceneListeners();
    ++held;
    onPress.Invoke();
}

void Button::OnPointerUp(const UiPointer& p) {
    Selectable::OnPointerUp(p);
    // Tests held rather than interactable, so a press already accepted still gets its release.
    // With two pointers down held is 2, and each one coming up fires onRelease once.
    if (held == 0) return;
    --held;
    onRelease.Invoke();
}

void Button::OnPointerCancel(const UiPointer& p) {
    Selectable::OnPointerCancel(p);
    if (held == 0) return;
    --held;
    onCancel.Invoke();
}

void Button::OnPointerClick(const UiPointer&) {
    Click();
}

void Button::OnSubmit() {
    Click();
}

void Button::RegisterFields(ComponentRegistry::Builder<Button>& r) {
    RegisterSelectableFields(r);
    r.Field("onClickBindings", &Button::onClickBindings)
        .Field("onPressBindings", &Button::onPressBindings)
        .Field("onReleaseBindings", &Button::onReleaseBindings)
        .Field("onCancelBindings", &Button::onCancelBindings);
}

QM_COMPONENT(Button, Button::RegisterFields(r))

}  // namespace qm
