/*
 * Events of the Button on the same object become presses and releases of a named virtual button,
 * with held pairing each release to a press.
 */
#include "game/ui/InputButton.h"

#include "engine/input/VirtualInput.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

using namespace qm;

void InputButton::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    button->onPress.AddListener(this, &InputButton::Press);
    button->onRelease.AddListener(this, &InputButton::Release);
    button->onCancel.AddListener(this, &InputButton::Release);
}

// A hidden button cannot be let go of: release what it holds.
void InputButton::OnDisable() {
    Release();
}

void InputButton::Press() {
    held = true;
    VirtualInput::PressButton(buttonName);
}

void InputButton::Release() {
    // Release also arrives from OnDisable when nothing was pressed. Returning here avoids
    // releasing a virtual button this object does not hold.
    if (!held) return;
    held = false;
    VirtualInput::ReleaseButton(buttonName);
}

QM_COMPONENT(InputButton, r.Field("buttonName", &InputButton::buttonName))
