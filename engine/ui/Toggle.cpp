/*
 * Keeps an on/off state, mirrors it in the graphic's active flag and reports changes. Clicks and
 * submits both end in SetIsOn, which fires only on a difference, while SetIsOnWithoutNotify
 * changes state and graphic alone.
 */
#include "engine/ui/Toggle.h"

namespace qm {

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    SetIsOnWithoutNotify(value);
    BindSceneListeners();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    // A toggle named as its own graphic is left alone: switching that object off would deactivate
    // the toggle itself.
    if (GameObject* g = graphic.get(); g && g != &gameObject()) g->SetActive(on);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::Start() {
    BindSceneListeners();
}

void Toggle::BindSceneListeners() {
    if (sceneBound) return;
    sceneBound = true;
    ListenerBinding::BindAll(onValueChangedBindings, onValueChanged);
}

void Toggle::OnPointerClick(const UiPointer&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (interactable && isActiveAndEnabled()) SetIsOn(!on);
}

void Toggle::RegisterFields(ComponentRegistry::Builder<Toggle>& r) {
    RegisterSelectableFields(r);
    r.Field("isOn", &Toggle::on)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChangedBindings", &Toggle::onValueChangedBindings);
}

QM_COMPONENT(Toggle, Toggle::RegisterFields(r))

}  // namespace qm
