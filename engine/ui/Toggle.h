#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/ListenerBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qm {

// An on/off switch: a click or Enter flips it. Its graphic object (a check mark) is shown
// while it is on. onValueChanged fires with the new state whenever the state changes.
class Toggle : public Selectable {
public:
    bool isOn() const { return on; }
    void SetIsOn(bool value);
    // Sets the state without firing onValueChanged (restoring saved state).
    void SetIsOnWithoutNotify(bool value);

    Ref<GameObject> graphic;
    UiEvent<bool> onValueChanged;
    std::vector<ListenerBinding> onValueChangedBindings;

    void Awake() override;
    void Start() override;
    void OnPointerClick(const UiPointer& p) override;
    void OnSubmit() override;

    static void RegisterFields(ComponentRegistry::Builder<Toggle>& r);

private:
    void ShowGraphic();
    void BindSceneListeners();
    bool on = false;
    bool sceneBound = false;
};

}  // namespace qm
