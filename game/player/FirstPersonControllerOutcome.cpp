// Trigger volumes and items, eating, the level goals, winning, being caught, and hiding.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HidingCam.h"
#include "game/ui/UIController.h"

using namespace qm;

namespace {
// Turns what the player touches and presses into progress through a level. Entering a named volume
// sets flags or offers a button; the button's method or a later volume reads those flags, and
// WinGame is reached by different routes depending on levelNumber. Winning, activation, the finale
// and being caught run as sequences with a timed wait. Interface elements are switched through
// SetAllShown, and many callers stop at a missing one, so the steps after such a call depend on
// the scene having assigned the element.
bool IsLevel(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Shows or hides each element in turn; false at the first one the scene left unassigned.
bool SetAllShown(std::initializer_list<const Ref<GameObject>*> objects, bool shown) {
    for (const Ref<GameObject>* obj : objects) {
        // Elements before the missing one keep the state just given to them, and later ones are
        // untouched.
        if (!*obj) return false;
        (*obj)->SetActive(shown);
    }
    return true;
}
}  // namespace

void FirstPersonController::OnTriggerEnter(Collider& other) {
    if (!uiController) return;
    UIController& ui = *uiController;
    GameObject& volume = other.gameObject();
    // The name stays readable below even after Destroy, which removes the object later and not
    // during this call.
    const std::string& name = volume.name;

    if (name == vocab::TriggerBed) {
        if (!SetAllShown({&ui.hideButton}, true)) return;
        hidingPlace = volume.GetComponent<HidingCam>();
    }
    if (name == vocab::TriggerKey) {
        GameObject::Destroy(&volume, 0.3f);
        if (!SetAllShown({&ui.keyIcon}, true)) return;
        hasKey = true;
    }
    if (name == vocab::TriggerItemForDisactivate) {
        // On level 4 this one item satisfies both the activate and the deactivate volume; on
        // levels 10 and 11 activationItemHeld comes from carrying an item, in PickUpItem.
        if (levelNumber == 4) activationItemHeld = true;
        deactivationItemTaken = true;
        GameObject::Destroy(&volume, 0.4f);
        if (!SetAllShown({&ui.itemIcon}, true)) return;
    }
    if (name == vocab::TriggerLoot) {
        GameObject::Destroy(&volume, 0.4f);
        hasLoot = true;
        if (!SetAllShown({&ui.itemIcon}, true)) return;
    }
    // Checked on entry alone: gaining the item while already inside offers the button only at the
    // next entry.
    if (name == vocab::TriggerActivateObj && !objectActivated && activationItemHeld) {
        if (!SetAllShown({&ui.activateButton}, true)) return;
    }
    if (name == vocab::TriggerDisActivateObj && !objectDeactivated && deactivationItemTaken) {
        if (!SetAllShown({&ui.deactivateButton}, true)) return;
    }
    if (name == vocab::TriggerHome) {
        // Two independent goals; on the loot levels both can hold and WinGame runs twice.
        if (IsLevel(levelNumber, {6, 7, 8, 9, 14}) && hasLoot) WinGame();
        if (objectActivated && objectDeactivated && hasLoot) WinGame();
    }
    if (name == vocab::TriggerFood) {
        foodCount += 1;
        // Gone at the end of this frame, so the same food cannot count twice.
        GameObject::Destroy(&volume);
        if (!SetAllShown({&ui.eatButton}, true)) return;
        if (!ui.foodCountText) return;
        ui.foodCountText->text = std::to_string(foodCount);
    }
}

void FirstPersonController::OnTriggerExit(Collider& other) {
    if (!uiController) return;
    UIController& ui = *uiController;
    const std::string& name = other.gameObject().name;
    if (name == vocab::TriggerActivateObj) {
        if (!SetAllShown({&ui.activateButton}, false)) return;
    }
    if (name == vocab::TriggerDisActivateObj) {
        if (!SetAllShown({&ui.deactivateButton}, false)) return;
    }
    // While hidden the place is kept, so leaving the hiding place still works.
    if (name == vocab::TriggerBed && !isHidden) {
        if (!SetAllShown({&ui.hideButton}, false)) return;
        hidingPlace = nullptr;
    }
}

void FirstPersonController::EatFood() {
    if (foodCount > 0) {
        foodCount -= 1;
        // Not capped here: the next frame's stamina step cuts it back to the maximum.
        stamina += 25.0f;
        if (audioSource) audioSource->PlayOneShot(eatSound);
    }
    if (!uiController || !uiController->foodCountText) return;
    uiController->foodCountText->text = std::to_string(foodCount);
    // With one food left, eating it writes 0 and then clears the text, so an empty stock shows no
    // number.
    if (foodCount <= 0) {
        if (!SetAllShown({&uiController->eatButton}, false)) return;
        uiController->foodCountText->text.clear();
    }
}

// The flag is set before any element is checked, so the volume stops offering the button even if
// the scene lacks one. Level 4 wins at once; on level 10, for example, the win waits for the 10 s
// of ActivationSequence, which puts the win window 10 + 5 = 15 s after the press.
void FirstPersonController::ActivateObject() {
    objectActivated = true;
    if (!uiController || !SetAllShown({&uiController->activateButton}, false)) return;
    if (levelNumber == 4)
        WinGame();
    else
        StartSequence(ActivationSequence());
}

void FirstPersonController::DisActivateObject() {
    objectDeactivated = true;
    // Without a deactivationObject the method ends here, so neither the win nor the finale
    // follows.
    if (!SetAllShown({&deactivationObject}, false)) return;
    if (!uiController || !SetAllShown({&uiController->deactivateButton}, false)) return;
    if (IsLevel(levelNumber, {2, 3, 7, 13, 15})) WinGame();
    // The finale's last step wins a second time, 10 s later.
    if (levelNumber == 15) StartSequence(FinaleSequence());
}

// levelWon takes effect at once, while the window follows after 5 s, or 19 s on level 12. With 7
// stored, winning level 3 leaves 7 and winning level 8 stores 8.
void FirstPersonController::WinGame() {
    levelWon = true;
    // Progress is never lowered by winning an earlier level again.
    if (levelNumber > Settings::GetInt(vocab::KeyCompletedLevels))
        Settings::SetInt(vocab::KeyCompletedLevels, levelNumber);
    if (levelNumber == 12)
        StartSequence(LongWinSequence());
    else
        StartSequence(WinSequence());
}

void FirstPersonController::GameOver() {
    StartSequence(CaughtSequence());
}

Sequence FirstPersonController::WinSequence() {
    co_await WaitSeconds{5.0f};
    // Checked again after the wait, as the controller may have gone in the meantime.
    if (uiController) SetAllShown({&uiController->winWindow}, true);
}

Sequence FirstPersonController::LongWinSequence() {
    co_await WaitSeconds{19.0f};
    if (uiController) SetAllShown({&uiController->winWindow}, true);
}

Sequence FirstPersonController::ActivationSequence() {
    if (!SetAllShown({&activationObject}, true)) co_return;
    co_await WaitSeconds{10.0f};
    WinGame();
    SetAllShown({&activationObject}, false);
}

Sequence FirstPersonController::FinaleSequence() {
    if (!SetAllShown({&finaleObject}, true) || !uiController) co_return;
    UIController& ui = *uiController;
    // hudGroup7 is left as it is here, while CaughtSequence hides it too.
    if (!SetAllShown(
            {&ui.hudGroup4, &ui.hudGroup5, &ui.hudGroup6, &ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3},
            false))
        co_return;
    co_await WaitSeconds{10.0f};
    WinGame();
}

Sequence FirstPersonController::CaughtSequence() {
    // Set before GameOver returns, so the enemy never calls it twice.
    isCaught = true;
    if (!uiController) co_return;
    UIController& ui = *uiController;
    if (!SetAllShown({&ui.hudGroup4, &ui.hudGroup5, &ui.hudGroup6, &ui.hudGroup7, &ui.hudGroup1,
                      &ui.hudGroup2, &ui.hudGroup3},
                     false))
        co_return;
    // pickedItem also remembers an item merely seen under the crosshair, so it is hidden only
    // while really carried.
    if (isCarrying) {
        if (!SetAllShown({&pickedItem}, false)) co_return;
    }
    if (!audioSource) co_return;
    audioSource->PlayOneShot(caughtSound);
    co_await WaitSeconds{3.5f};
    if (uiController) SetAllShown({&uiController->gameOverWindow}, true);
}

void FirstPersonController::Hide() {
    if (!hidingPlace) return;
    Time::SetTimeScale(1.0f);
    hidingPlace->ActivateHideCamera();
    // From here on OnTriggerExit keeps hidingPlace, which UnHide needs to switch the camera back.
    isHidden = true;
    if (!uiController) return;
    UIController& ui = *uiController;
    // These six groups must match the list in UnHide: a group added here alone would stay hidden
    // afterwards, and one added there alone would be shown without having been hidden. hudGroup5
    // is touched by neither.
    if (!SetAllShown(
            {&ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3, &ui.hudGroup4, &ui.hudGroup6, &ui.hudGroup7},
            false))
        return;
    if (!SetAllShown({&ui.unhideButton}, true)) return;
    SetAllShown({&ui.hideButton}, false);
}

void FirstPersonController::UnHide() {
    if (!hidingPlace) return;
    Time::SetTimeScale(1.0f);
    hidingPlace->DisActivateHideCamera();
    isHidden = false;
    if (!uiController) return;
    UIController& ui = *uiController;
    if (!SetAllShown({&ui.unhideButton}, false)) return;
    // The hide button comes back only by stepping out of the volume and in again.
    SetAllShown({&ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3, &ui.hudGroup4, &ui.hudGroup6, &ui.hudGroup7},
                true);
}
