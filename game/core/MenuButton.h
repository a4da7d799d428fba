#pragma once

#include <string>

#include "engine/object/Component.h"

// A button that loads a named scene; holding the back key in its scene quits the game.
class MenuButton : public qm::Component {
public:
    std::string sceneName;

    void ButtonClick();
    void Update() override;

private:
    bool firstFrameDone = false;
};
