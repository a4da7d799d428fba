/*
 * The stored setting is the source of truth: a choice writes it first, and the other steps read it
 * back. ChangeContr updates the buttons, the marks and controlScheme at once, then starts a
 * sequence that swaps the visible look controls about 2.2 s later. The look code therefore follows
 * the new scheme before its control appears.
 */
#include "game/core/GameVocabulary.h"
#include "game/ui/ControlTypeScript.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Operations.h"

using namespace qm;

namespace {
constexpr const char* kControlType = vocab::KeyControlType;

// False when the button or its first child is missing, which tells the caller that the marks
// cannot be shown.
bool ShowMark(const Ref<Button>& button, bool marked) {
    if (!button) return false;
    Transform* mark = button->transform().GetChild(0);
    if (!mark) return false;
    mark->gameObject().SetActive(marked);
    return true;
}
}  // namespace

void ControlTypeScript::Start() {
    if (!joystickButton || !swipeButton) return;
    joystickButton->onClick.AddListener(this, &ControlTypeScript::ChooseJoystContr);
    swipeButton->onClick.AddListener(this, &ControlTypeScript::ChooseSwContr);
    // ChangeContr refreshes the marks only for schemes 0 and 1. This call also clears both when
    // the stored value is something else.
    SetActiveContrTypeSign();
    ChangeContr();
}

void ControlTypeScript::ChooseSwContr() {
    Settings::SetInt(kControlType, 0);
    ChangeContr();
    // ChangeContr leaves controlScheme alone when a button reference is missing, so the choice is
    // set here as well.
    controlScheme = 0;
}

void ControlTypeScript::ChooseJoystContr() {
    Settings::SetInt(kControlType, 1);
    ChangeContr();
    controlScheme = 1;
}

void ControlTypeScript::ChangeContr() {
    const int scheme = Settings::GetInt(kControlType);
    // Any other stored value leaves the buttons, the marks and controlScheme as they were.
    if ((scheme == 0 || scheme == 1) && swipeButton && joystickButton) {
        // The chosen scheme's button is the marked one that cannot be pressed again.
        swipeButton->SetInteractable(scheme != 0);
        joystickButton->SetInteractable(scheme != 1);
        SetActiveContrTypeSign();
        controlScheme = scheme;
    }
    StartSequence(ShowSchemeControls());
}

void ControlTypeScript::SetActiveContrTypeSign() {
    // Both marks are cleared before one is set, so two are never left on after a change of scheme.
    if (!ShowMark(swipeButton, false) || !ShowMark(joystickButton, false)) return;
    const int scheme = Settings::GetInt(kControlType);
    if (scheme == 0) ShowMark(swipeButton, true);
    if (scheme == 1) ShowMark(joystickButton, true);
}

Sequence ControlTypeScript::ShowSchemeControls() {
    // Game time: a choice made in a paused window shows once play resumes.
    co_await WaitSeconds{1.1f};
    if (!swipeControls || !joystickControls) co_return;
    swipeControls->SetActive(false);
    joystickControls->SetActive(false);
    co_await WaitSeconds{1.1f};
    // Checked again, as either object may have gone during the wait.
    if (!swipeControls || !joystickControls) co_return;
    // Read after the waits so that the latest choice wins: with swipe chosen at 0 s and joystick
    // at 1 s, the first run already shows the joystick at 2.2 s, and the second confirms it at 3.2
    // s.
    const int scheme = Settings::GetInt(kControlType);
    if (scheme == 0) {
        swipeControls->SetActive(true);
        joystickControls->SetActive(false);
    } else if (scheme == 1) {
        swipeControls->SetActive(false);
        joystickControls->SetActive(true);
    }
}

QM_COMPONENT(ControlTypeScript,
             r.Field("joystickButton", &ControlTypeScript::joystickButton)
                 .Field("swipeButton", &ControlTypeScript::swipeButton)
                 .Field("swipeControls", &ControlTypeScript::swipeControls)
                 .Field("joystickControls", &ControlTypeScript::joystickControls),
             Operations::Register<ControlTypeScript>("ChooseSwContr", &ControlTypeScript::ChooseSwContr),
             Operations::Register<ControlTypeScript>("ChooseJoystContr",
                                                     &ControlTypeScript::ChooseJoystContr),
             Operations::Register<ControlTypeScript>("ChangeContr", &ControlTypeScript::ChangeContr),
             Operations::Register<ControlTypeScript>("SetActiveContrTypeSign",
                                                     &ControlTypeScript::SetActiveContrTypeSign))
