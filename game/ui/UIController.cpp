/*
 * Drives a level's windows, its pausing and its advertisements. Awake prepares the settings and
 * the spawned copy, Start finds the player and hides the elements that appear during play, and
 * from then on Update reacts to the back key and lost focus while LateUpdate sets the pointer
 * lock. There is no paused flag: which windows are visible decides what a key does and whether the
 * pointer is captured. Opening a window stops the global time scale and closing it sets the scale
 * back to 1, then requests an ad unless ads are off. Methods that leave the level also reset the
 * scale before loading a scene.
 */
#include "game/ui/UIController.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/ADSControl.h"
#include "game/core/GameConfig.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/MainMenuScript.h"

using namespace qm;

namespace {
// Shows or hides an element; false when the scene left it unassigned, which ends the caller's
// operation at that step.
bool SetShown(const Ref<GameObject>& obj, bool shown) {
    if (!obj) return false;
    obj->SetActive(shown);
    return true;
}

// Tests the whole parent chain, so a window under an inactive parent counts as closed, as does one
// the scene left unassigned.
bool Shown(const Ref<GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}
}  // namespace

void UIController::Awake() {
    // Before the player's start-up reads its sliders from the settings.
    MainMenuScript::WriteFirstRunSettings();
    // Both references are needed; with either missing the level goes on without the spawned copy.
    if (!spawnTemplate || !spawnPoint) return;
    spawnTemplate->Instantiate(spawnPoint->position(), spawnPoint->rotation());
}

// Each step depends on the ones before it: without a tagged player neither the ad timer nor the
// hiding happens, and an unassigned element ends the method before the food count is written.
void UIController::Start() {
    GameObject* playerObject = GameObject::FindWithTag(vocab::TagPlayer);
    if (!playerObject) return;
    player = playerObject->GetComponent<FirstPersonController>();

    // On game time: paused windows hold the advertisement back.
    InvokeRepeating(&UIController::Show, 120.0f, 300.0f);

    // Hidden in list order, stopping at the first element the scene left out. The windows among
    // them must start hidden, as AnyWindowShown would otherwise hold the pointer free and keep the
    // back key from pausing.
    for (const Ref<GameObject>* obj :
         {&optionsWindow, &tasksWindow, &helpWindow, &unhideButton, &hideButton, &eatButton, &gameOverWindow,
          &winWindow, &doorButton, &itemIcon, &keyIcon, &lockButton})
        if (!SetShown(*obj, false)) return;
    // This one is held as a Button, not as a GameObject, so it is hidden through its owning
    // object.
    if (!pickButton) return;
    pickButton->gameObject().SetActive(false);
    if (!SetShown(activateButton, false) || !SetShown(deactivateButton, false)) return;

    // Writes the starting count once; nothing in this class updates the text afterwards.
    if (!foodCountText || !player) return;
    foodCountText->text = std::to_string(player->foodCount);

    if (introMessage) GameObject::Destroy(introMessage.get(), 6.0f);
}

void UIController::Update() {
    // Runs before the focus check, so that check sees the windows as this frame's key press left
    // them. The check opens the options window only when no window is shown, so staying out of
    // focus does not open it again each frame.
    HandleBackKey();
    // A phone app sent to the background comes back paused; so does the desktop game.
    if (!Input::hasFocus() && !AnyWindowShown()) OpenOptionsWindow();
}

void UIController::LateUpdate() {
    // Worked out afresh every frame instead of in the open and close methods, so the win and
    // game-over windows, which this class does not open, free the pointer too.
    Input::SetPointerLock(!AnyWindowShown());
}

void UIController::OnDisable() {
    // The lock is input state and not part of the scene. Without this release, the menu loaded
    // after a level could start with the pointer still captured.
    Input::SetPointerLock(false);
}

bool UIController::AnyWindowShown() const {
    return Shown(optionsWindow) || Shown(helpWindow) || Shown(tasksWindow) || Shown(winWindow) ||
           Shown(gameOverWindow);
}

// Handles at most one window per press: each close returns at once, so the test at the end cannot
// reopen what was just closed. Start acts on the options window alone; with the help or tasks
// window open it falls through and does nothing.
void UIController::HandleBackKey() {
    const bool back = Input::GetKeyDown(Key::Escape) || Input::GetGamepadButtonDown(GamepadButton::B);
    const bool start = Input::GetGamepadButtonDown(GamepadButton::Start);
    if (!back && !start) return;
    if (Shown(optionsWindow)) return CloseOptionsWindow();
    if (back && Shown(helpWindow)) return CloseHelpWindow();
    if (back && Shown(tasksWindow)) return CloseTasks();
    // The win and game-over windows are answered with their own buttons.
    if (!AnyWindowShown()) OpenOptionsWindow();
}

// The window is shown before the player is looked at, while the banner and the pause come after
// that check.
void UIController::OpenOptionsWindow() {
    if (!SetShown(optionsWindow, true)) return;
    if (!player) return;
    player->UpdateSensitOptions();
    ADSControl::ShowBannerAd();
    Time::SetTimeScale(0.0f);
}

void UIController::CloseOptionsWindow() {
    if (!SetShown(optionsWindow, false)) return;
    if (!player) return;
    player->UpdateSensitOptions();
    ADSControl::BannerHide();
    // The scale is set to 1, not restored from a saved value, so a level running at another speed
    // would lose it here. It is set before the ad is requested, so the pause does not depend on
    // the ad.
    Time::SetTimeScale(1.0f);
    if (!ADSControl::adsOff) ShowCommercial();
}

// Needs no player, unlike the options window, which calls into it before pausing.
void UIController::OpenHelpWindow() {
    if (!SetShown(helpWindow, true)) return;
    Time::SetTimeScale(0.0f);
}

void UIController::CloseHelpWindow() {
    if (!SetShown(helpWindow, false)) return;
    Time::SetTimeScale(1.0f);
    if (!ADSControl::adsOff) ShowCommercial();
}

// Pauses in the same way as the help window, and CloseTasks is its counterpart.
void UIController::OpenCurrentTasksWindow() {
    if (!SetShown(tasksWindow, true)) return;
    Time::SetTimeScale(0.0f);
}

void UIController::CloseTasks() {
    if (!SetShown(tasksWindow, false)) return;
    Time::SetTimeScale(1.0f);
    if (!ADSControl::adsOff) ShowCommercial();
}

void UIController::RestartGame() {
    // The time scale outlives the scene, and neither Awake nor Start here resets it. Restarting
    // from a paused window without this line would load the level frozen.
    Time::SetTimeScale(1.0f);
    if (!ADSControl::adsOff) ShowCommercial();
    // Straight back into the same level, without the loading screen.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void UIController::ExitToMenu() {
    // Reset for the same reason as in RestartGame, although the menu's Awake also sets the scale
    // to 1.
    Time::SetTimeScale(1.0f);
    if (!ADSControl::adsOff) ShowCommercial();
    SceneManager::LoadScene(vocab::SceneMainMenu);
}

void UIController::ContinueGame() {
    Time::SetTimeScale(1.0f);
    // Asked for whatever the ad switch says; nothing waits for its result.
    ADSControl::ShowRewardedVideo();
    // Without a player the level number is unknown, so no scene is loaded.
    if (!player) return;
    // Level 15 is the last, so it leads back to the menu. After level 7, levelToLoad becomes 8 and
    // the loading scene opens that level.
    if (player->levelNumber == 15) {
        SceneManager::LoadScene(vocab::SceneMainMenu);
        return;
    }
    MainMenuScript::levelToLoad = player->levelNumber + 1;
    SceneManager::LoadScene(vocab::SceneLoading);
}

void UIController::RateAppLink() {
    Application::OpenURL(GameConfig::Current().storeRateUrl);
}

// Does not look at adsOff itself; the callers in this class test it first, and a new caller has to
// do the same.
void UIController::ShowCommercial() {
    ADSControl::ShowSimpleAd();
}

void UIController::Show() {
    // The switch is read at each repetition, so turning ads off during a level takes effect
    // without cancelling the timer.
    if (!ADSControl::adsOff) ShowCommercial();
}

// The strings are the names scenes and buttons use, so they must stay when a member is renamed.
// The player field is listed too, but Start replaces its value with the tagged object's component.
QM_COMPONENT(UIController,
             r.Field("sensitivitySlider", &UIController::sensitivitySlider)
                 .Field("volumeSlider", &UIController::volumeSlider)
                 .Field("musicVolumeSlider", &UIController::musicVolumeSlider)
                 .Field("staminaSlider", &UIController::staminaSlider)
                 .Field("staminaBar", &UIController::staminaBar)
                 .Field("throwPowerSlider", &UIController::throwPowerSlider)
                 .Field("spawnTemplate", &UIController::spawnTemplate)
                 .Field("spawnPoint", &UIController::spawnPoint)
                 .Field("optionsWindow", &UIController::optionsWindow)
                 .Field("tasksWindow", &UIController::tasksWindow)
                 .Field("helpWindow", &UIController::helpWindow)
                 .Field("introMessage", &UIController::introMessage)
                 .Field("hudGroup1", &UIController::hudGroup1)
                 .Field("hudGroup2", &UIController::hudGroup2)
                 .Field("hudGroup3", &UIController::hudGroup3)
                 .Field("gameOverWindow", &UIController::gameOverWindow)
                 .Field("winWindow", &UIController::winWindow)
                 .Field("itemIcon", &UIController::itemIcon)
                 .Field("eatButton", &UIController::eatButton)
                 .Field("keyIcon", &UIController::keyIcon)
                 .Field("lockButton", &UIController::lockButton)
                 .Field("hideButton", &UIController::hideButton)
                 .Field("unhideButton", &UIController::unhideButton)
                 .Field("doorButton", &UIController::doorButton)
                 .Field("pickButton", &UIController::pickButton)
                 .Field("dropButton", &UIController::dropButton)
                 .Field("activateButton", &UIController::activateButton)
                 .Field("deactivateButton", &UIController::deactivateButton)
                 .Field("hudGroup4", &UIController::hudGroup4)
                 .Field("hudGroup5", &UIController::hudGroup5)
                 .Field("hudGroup6", &UIController::hudGroup6)
                 .Field("hudGroup7", &UIController::hudGroup7)
                 .Field("foodCountText", &UIController::foodCountText)
                 .Field("player", &UIController::player),
             Operations::Register<UIController>("OpenOptionsWindow", &UIController::OpenOptionsWindow),
             Operations::Register<UIController>("CloseOptionsWindow", &UIController::CloseOptionsWindow),
             Operations::Register<UIController>("OpenHelpWindow", &UIController::OpenHelpWindow),
             Operations::Register<UIController>("CloseHelpWindow", &UIController::CloseHelpWindow),
             Operations::Register<UIController>("OpenCurrentTasksWindow",
                                                &UIController::OpenCurrentTasksWindow),
             Operations::Register<UIController>("CloseTasks", &UIController::CloseTasks),
             Operations::Register<UIController>("RestartGame", &UIController::RestartGame),
             Operations::Register<UIController>("ExitToMenu", &UIController::ExitToMenu),
             Operations::Register<UIController>("ContinueGame", &UIController::ContinueGame),
             Operations::Register<UIController>("RateAppLink", &UIController::RateAppLink),
             Operations::Register<UIController>("ShowCommercial", &UIController::ShowCommercial),
             Operations::Register<UIController>("Show", &UIController::Show))
