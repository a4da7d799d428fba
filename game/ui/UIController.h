#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Button;
class Prefab;
class Slider;
class Text;
}  // namespace qm

class FirstPersonController;

// The level's interface, on the object "Canvas": one reference to every element of the layout,
// which the player component shows, hides and fills during play, and the operations of the
// layout's own buttons (pause windows, restart, leave, continue, rate). Pausing is the global
// time scale: 0 while a window is open.
//
// On desktop it also keeps the desktop conventions of a level: the back key (Escape, the
// gamepad's B) closes the open window or, with none open, pauses (opens the options window), as
// does the gamepad's Start, which also closes the options window again; losing the window's
// focus pauses the same way; and the pointer is captured for mouse look while no window is open.
class UIController : public qm::Component {
public:
    qm::Ref<qm::Slider> sensitivitySlider;      // options window, maximum 40
    qm::Ref<qm::Slider> volumeSlider;           // options window, maximum 1
    qm::Ref<qm::Slider> musicVolumeSlider;      // options window, maximum 1
    qm::Ref<qm::Slider> staminaSlider;          // stamina / maximum stamina
    qm::Ref<qm::GameObject> staminaBar;         // shown while stamina is below its maximum
    qm::Ref<qm::Slider> throwPowerSlider;       // throw power, maximum 2.3
    std::shared_ptr<qm::Prefab> spawnTemplate;  // instantiated once at creation
    qm::Ref<qm::Transform> spawnPoint;
    qm::Ref<qm::GameObject> optionsWindow;
    qm::Ref<qm::GameObject> tasksWindow;
    qm::Ref<qm::GameObject> helpWindow;
    qm::Ref<qm::GameObject> introMessage;  // destroyed 6 s after start
    qm::Ref<qm::GameObject> hudGroup1;
    qm::Ref<qm::GameObject> hudGroup2;
    qm::Ref<qm::GameObject> hudGroup3;
    qm::Ref<qm::GameObject> gameOverWindow;
    qm::Ref<qm::GameObject> winWindow;
    qm::Ref<qm::GameObject> itemIcon;
    qm::Ref<qm::GameObject> eatButton;
    qm::Ref<qm::GameObject> keyIcon;
    qm::Ref<qm::GameObject> lockButton;
    qm::Ref<qm::GameObject> hideButton;
    qm::Ref<qm::GameObject> unhideButton;
    qm::Ref<qm::GameObject> doorButton;
    qm::Ref<qm::Button> pickButton;
    qm::Ref<qm::Button> dropButton;
    qm::Ref<qm::GameObject> activateButton;
    qm::Ref<qm::GameObject> deactivateButton;
    qm::Ref<qm::GameObject> hudGroup4;
    qm::Ref<qm::GameObject> hudGroup5;  // stays visible while hiding
    qm::Ref<qm::GameObject> hudGroup6;
    qm::Ref<qm::GameObject> hudGroup7;
    qm::Ref<qm::Text> foodCountText;
    qm::Ref<FirstPersonController> player;  // found at start

    // Creation: the spawn template's copy must exist before any component of the scene starts.
    void Awake() override;
    void Start() override;
    void Update() override;
    // After every window of the frame opened or closed: the pointer lock follows them.
    void LateUpdate() override;
    void OnDisable() override;

    void OpenOptionsWindow();
    void CloseOptionsWindow();
    void OpenHelpWindow();
    void CloseHelpWindow();
    void OpenCurrentTasksWindow();
    void CloseTasks();
    void RestartGame();
    void ExitToMenu();
    void ContinueGame();
    void RateAppLink();
    void ShowCommercial();
    // The periodic advertisement: 120 s of unpaused play after the start, then every 300 s.
    void Show();

    // Any of the options, help, tasks, win or game-over windows is shown.
    bool AnyWindowShown() const;

private:
    void HandleBackKey();
};
