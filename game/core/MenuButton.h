#pragma once

#include <string>

#include "engine/object/Component.h"

// A button that loads a named scene; holding the back key in its scene quits the game. A hold
// is the key kept down for holdSeconds of real time; a tap, or a press still held from the scene
// before, quits nothing.
class MenuButton : public qm::Component {
public:
    std::string sceneName;
    float holdSeconds = 1.0f;

    void ButtonClick();
    void Update() override;

private:
    bool firstFrameDone = false;
    float heldFor = 0.0f;  // real seconds the back key has been down
};
