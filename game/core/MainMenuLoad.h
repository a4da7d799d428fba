#pragma once

#include "engine/object/Component.h"

// A timed hop to the main menu, 2.8 s of game time after the scene is created.
class MainMenuLoad : public qm::Component {
public:
    void Awake() override;
    void LoadMainMenu();
};
