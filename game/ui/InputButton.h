#pragma once

#include <string>

#include "engine/object/Component.h"

// An on-screen button that holds a button of the general virtual input layer while a finger is
// on it: the jump button feeds "Jump" exactly as the Space key does.
class InputButton : public qm::Component {
public:
    std::string buttonName = "Jump";

    void Start() override;
    void OnDisable() override;

    void Press();
    void Release();

private:
    bool held = false;
};
