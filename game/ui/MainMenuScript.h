#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class AudioSource;
class Button;
class Slider;
class Toggle;
}  // namespace qm

// The main menu: writes the first-run settings, plays the menu music at the stored volume, opens
// the levels won so far and serves the menu's buttons. A button's first child is its mark: shown
// on a level button while the level is open, on a language or scheme button while it is chosen.
class MainMenuScript : public qm::Component {
public:
    // The level the loading scene opens next; kept for the whole run and never stored.
    static inline int levelToLoad = 0;

    qm::Ref<qm::Slider> musicVolumeSlider;  // 0..1
    qm::Ref<qm::Toggle> musicMuteToggle;    // while on, the slider is held at 0
    qm::Ref<qm::GameObject> optionsWindow;
    qm::Ref<qm::GameObject> generalMenu;               // the level selection lies beneath it
    std::vector<qm::Ref<qm::Button>> levelButtons;     // index i starts level i + 1
    std::vector<qm::Ref<qm::Button>> languageButtons;  // index i selects language i
    qm::Ref<qm::AudioSource> musicSource;              // the menu object's own source
    qm::Ref<qm::Button> joystickButton;
    qm::Ref<qm::Button> swipeButton;

    // Creation: the menu is entered unpaused and audible, with the stored settings applied.
    void Awake() override;
    // Saves the music volume continuously (0 while muted).
    void Update() override;

    void OpenStartGameWindow();
    void OpenGeneralMenu();
    void OpenOptionsWindow();
    void CloseOptionsWindow();
    void LoadLevel(int level);
    void SetLanguage(int language);
    void VoteApp();
    void OtherApps();
    void QuitGame();
    void ChooseSwContr();
    void ChooseJoystContr();

    void CheckStartSettings();
    // The first-run settings, written once on a fresh machine: look sensitivity 4.9, language 0,
    // sound and music volume 1 (the control scheme and the progress stay absent). True when this
    // call wrote them. The menu calls it, and so does a level entered before the menu ever ran
    // (a level given on the command line), which would otherwise start with zero look
    // sensitivity and silence.
    static bool WriteFirstRunSettings();
    void UpdateLanguage();
    void ChangeContr();
    void SetActiveContrTypeSign();

private:
    void UnlockLevels();
};
