/*
 * Runs the main menu from stored settings: the language and control scheme handlers save a choice
 * first and then redraw their buttons from what was saved. Awake applies those settings, closes
 * the level buttons after the first and reopens as many as the stored progress allows, after which
 * Update saves the slider's music volume every frame. The handlers are reached by name through the
 * registrations at the end. Starting a level passes its number on in a static field, which
 * survives the scene change. Several methods stop at the first missing scene reference and leave
 * their earlier steps in effect.
 */
#include "game/ui/MainMenuScript.h"
#include "game/core/GameVocabulary.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADSControl.h"
#include "game/core/GameConfig.h"
#include "game/ui/LocalScript.h"

using namespace qm;

namespace {
constexpr const char* kFirstTime = vocab::KeyFirstTime;
constexpr const char* kSensitivity = vocab::KeySensitivity;
constexpr const char* kLanguage = vocab::KeyLanguage;
constexpr const char* kVolume = vocab::KeyVolume;
constexpr const char* kMusicVolume = vocab::KeyMusicVolume;
constexpr const char* kMenuControlType = vocab::KeyControlType;
constexpr const char* kCompletedLevels = vocab::KeyCompletedLevels;

// Sets a button's interactable flag and shows or hides its mark (first child). False when the
// scene left the button or its mark out, which ends the caller's operation at that point.
bool SetButton(const Ref<Button>& button, bool interactable, bool marked) {
    if (!button) return false;
    button->SetInteractable(interactable);
    Transform* mark = button->transform().GetChild(0);
    if (!mark) return false;
    mark->gameObject().SetActive(marked);
    return true;
}

// Changes the mark alone. For the scheme buttons the interactable flag is set separately, by
// ChangeContr.
bool ShowMenuMark(const Ref<Button>& button, bool marked) {
    if (!button) return false;
    Transform* mark = button->transform().GetChild(0);
    if (!mark) return false;
    mark->gameObject().SetActive(marked);
    return true;
}

bool SetMenuShown(const Ref<GameObject>& obj, bool shown) {
    if (!obj) return false;
    obj->SetActive(shown);
    return true;
}
}  // namespace

// The order matters. CheckStartSettings may write the defaults that the later calls read, and the
// loop that closes the level buttons must run before UnlockLevels, whose work it would otherwise
// undo.
void MainMenuScript::Awake() {
    // The scale is global and an open window in a level sets it to 0, so the menu sets it again
    // instead of relying on the scene before it.
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    musicSource = GetComponent<AudioSource>();
    CheckStartSettings();
    UpdateLanguage();
    ChangeContr();
    // Level 1 stays as the scene made it; the rest open from the stored progress below.
    for (size_t i = 1; i < levelButtons.size(); ++i)
        if (!SetButton(levelButtons[i], false, false)) return;
    // These stay off and unmarked until UpdateLanguage runs again, as it does when the options
    // window opens.
    for (const Ref<Button>& b : languageButtons)
        if (!SetButton(b, false, false)) return;
    UnlockLevels();
    SetActiveContrTypeSign();
}

void MainMenuScript::Update() {
    if (!musicVolumeSlider) return;
    // Muting moves the slider itself, so the 0 is read back below, saved and played like a volume
    // the player chose. The earlier volume is not kept: after unmuting, the slider stays at 0
    // until something moves it.
    if (musicMuteToggle && musicMuteToggle->isOn()) musicVolumeSlider->SetValue(0.0f);
    const float volume = musicVolumeSlider->value();
    Settings::SetFloat(kMusicVolume, volume);
    if (musicSource) musicSource->volume = volume;
}

bool MainMenuScript::WriteFirstRunSettings() {
    // An absent key reads as 0. The flag is tested before anything is written, so later runs leave
    // the player's own choices alone.
    if (Settings::GetInt(kFirstTime) != 0) return false;
    // "ContrType" and "CompletedLevels" stay absent: swipe scheme, nothing won yet.
    Settings::SetInt(kFirstTime, 1);
    Settings::SetFloat(kSensitivity, 4.9f);
    Settings::SetInt(kLanguage, 0);
    Settings::SetFloat(kVolume, 1.0f);
    Settings::SetFloat(kMusicVolume, 1.0f);
    return true;
}

void MainMenuScript::CheckStartSettings() {
    // A first run continues into the steps below, which then read back the volume of 1 just
    // stored.
    if (WriteFirstRunSettings()) {
        if (!musicSource) return;
        musicSource->volume = 1.0f;
    }
    if (!musicMuteToggle) return;
    // Must be off before the next Update: a toggle left on would pull the slider to 0 and save
    // that over the stored volume.
    musicMuteToggle->SetIsOn(false);
    if (!musicSource) return;
    musicSource->volume = Settings::GetFloat(kMusicVolume);
    if (!musicVolumeSlider) return;
    // Update saves whatever the slider shows, so the slider has to carry the stored volume before
    // the first Update runs.
    musicVolumeSlider->SetValue(Settings::GetFloat(kMusicVolume));
    if (!SetMenuShown(optionsWindow, false)) return;
    SetMenuShown(generalMenu, true);
}

void MainMenuScript::UnlockLevels() {
    // With 3 levels completed, last is 3 and indices 1 to 3 open levels 2, 3 and 4. Both 14 and 15
    // give 14, the index of level 15, after which there is no further level to open.
    const int completed = Settings::GetInt(kCompletedLevels);
    // Level L is open when L <= completed + 1; the last level opens with the one before it.
    const int last = completed <= 14 ? completed : (completed == 15 ? 14 : 0);
    for (int i = 1; i <= last; ++i) {
        // A scene with fewer buttons than the progress allows ends the loop here instead of
        // reading past the vector.
        if (static_cast<size_t>(i) >= levelButtons.size()) return;
        if (!SetButton(levelButtons[i], true, true)) return;
    }
}

// Opens nothing itself: hiding the general menu uncovers the level selection.
void MainMenuScript::OpenStartGameWindow() {
    SetMenuShown(generalMenu, false);
}

void MainMenuScript::OpenGeneralMenu() {
    if (!SetMenuShown(generalMenu, true)) return;
    if (!ADSControl::adsOff) ADSControl::ShowSimpleAd();
    ADSControl::ShowBannerAd();
}

void MainMenuScript::OpenOptionsWindow() {
    if (!SetMenuShown(optionsWindow, true)) return;
    UpdateLanguage();
    ADSControl::BannerHide();
}

// Counterpart of OpenOptionsWindow: the banner hidden there is shown again, and the simple ad
// follows unless ads are off.
void MainMenuScript::CloseOptionsWindow() {
    if (!SetMenuShown(optionsWindow, false)) return;
    ADSControl::ShowBannerAd();
    UpdateLanguage();
    if (!ADSControl::adsOff) ADSControl::ShowSimpleAd();
}

void MainMenuScript::UpdateLanguage() {
    // Every button is first made pressable and unmarked, then the stored language's button is
    // reversed, so the previous choice need not be remembered. With language 2 stored, index 2
    // alone ends up marked and disabled.
    for (const Ref<Button>& b : languageButtons)
        if (!SetButton(b, true, false)) return;
    const int language = Settings::GetInt(kLanguage);
    // A stored index without a button (never written by the game) marks nothing.
    if (language < 0 || static_cast<size_t>(language) >= languageButtons.size()) return;
    SetButton(languageButtons[language], false, true);
}

void MainMenuScript::SetLanguage(int language) {
    // Stored first, because UpdateLanguage and the labels work from the stored language, not from
    // this argument.
    Settings::SetInt(kLanguage, language);
    UpdateLanguage();
    // Every label shows the new language now, not at its next periodic refresh.
    LocalScript::RefreshAll();
}

// Takes the level's number, not its button's index, so the first button passes 1. The field is set
// before the load because the loading scene takes the level from it.
void MainMenuScript::LoadLevel(int level) {
    levelToLoad = level;
    SceneManager::LoadScene(vocab::SceneLoading);
}

void MainMenuScript::VoteApp() {
    Application::OpenURL(GameConfig::Current().storeRateUrl);
}

void MainMenuScript::OtherApps() {
    Application::OpenURL(GameConfig::Current().storeOtherAppsUrl);
}

void MainMenuScript::QuitGame() {
    Application::Quit();
}

void MainMenuScript::ChooseSwContr() {
    Settings::SetInt(kMenuControlType, 0);
    ChangeContr();
}

void MainMenuScript::ChooseJoystContr() {
    Settings::SetInt(kMenuControlType, 1);
    ChangeContr();
}

void MainMenuScript::ChangeContr() {
    const int scheme = Settings::GetInt(kMenuControlType);
    // An unknown stored value leaves both buttons as they were.
    if (scheme != 0 && scheme != 1) return;
    if (!swipeButton || !joystickButton) return;
    // The chosen scheme's button is the marked one that cannot be pressed again.
    swipeButton->SetInteractable(scheme != 0);
    // With scheme 1 stored, the joystick button is switched off here while the swipe button was
    // switched on above.
    joystickButton->SetInteractable(scheme != 1);
    SetActiveContrTypeSign();
}

void MainMenuScript::SetActiveContrTypeSign() {
    // Both marks are cleared before one is set, so changing the scheme cannot leave two showing.
    // With a stored value other than 0 or 1, neither is shown.
    if (!ShowMenuMark(swipeButton, false) || !ShowMenuMark(joystickButton, false)) return;
    const int scheme = Settings::GetInt(kMenuControlType);
    if (scheme == 0) ShowMenuMark(swipeButton, true);
    if (scheme == 1) ShowMenuMark(joystickButton, true);
}

// Scenes refer to fields and operations by these strings, so renaming a member in the code must
// leave its string alone unless the scenes change with it.
QM_COMPONENT(MainMenuScript,
             r.Field("musicVolumeSlider", &MainMenuScript::musicVolumeSlider)
                 .Field("musicMuteToggle", &MainMenuScript::musicMuteToggle)
                 .Field("optionsWindow", &MainMenuScript::optionsWindow)
                 .Field("generalMenu", &MainMenuScript::generalMenu)
                 .Field("levelButtons", &MainMenuScript::levelButtons)
                 .Field("languageButtons", &MainMenuScript::languageButtons)
                 .Field("musicSource", &MainMenuScript::musicSource)
                 .Field("joystickButton", &MainMenuScript::joystickButton)
                 .Field("swipeButton", &MainMenuScript::swipeButton),
             Operations::Register<MainMenuScript>("OpenStartGameWindow",
                                                  &MainMenuScript::OpenStartGameWindow),
             Operations::Register<MainMenuScript>("OpenGeneralMenu", &MainMenuScript::OpenGeneralMenu),
             Operations::Register<MainMenuScript>("OpenOptionsWindow", &MainMenuScript::OpenOptionsWindow),
             Operations::Register<MainMenuScript>("CloseOptionsWindow", &MainMenuScript::CloseOptionsWindow),
             Operations::Register<MainMenuScript>("LoadLevel", &MainMenuScript::LoadLevel),
             Operations::Register<MainMenuScript>("SetLanguage", &MainMenuScript::SetLanguage),
             Operations::Register<MainMenuScript>("VoteApp", &MainMenuScript::VoteApp),
             Operations::Register<MainMenuScript>("OtherApps", &MainMenuScript::OtherApps),
             Operations::Register<MainMenuScript>("QuitGame", &MainMenuScript::QuitGame),
             Operations::Register<MainMenuScript>("ChooseSwContr", &MainMenuScript::ChooseSwContr),
             Operations::Register<MainMenuScript>("ChooseJoystContr", &MainMenuScript::ChooseJoystContr),
             Operations::Register<MainMenuScript>("CheckStartSettings", &MainMenuScript::CheckStartSettings),
             Operations::Register<MainMenuScript>("UpdateLanguage", &MainMenuScript::UpdateLanguage),
             Operations::Register<MainMenuScript>("ChangeContr", &MainMenuScript::ChangeContr),
             Operations::Register<MainMenuScript>("SetActiveContrTypeSign",
                                                  &MainMenuScript::SetActiveContrTypeSign))
