#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/ui/LocalScript.h"

// Follows the device the player used last. A key or a gamepad button (or a stick pushed) makes
// the on-screen buttons' labels show their key or button ("E  Take") and hides the controls only
// a finger can work (the move joystick, the look area and look joystick); a touch, or a click
// while the mouse pointer is free, brings them back. Sits on the level canvas; the device is
// remembered from level to level.
class ControlPrompts : public qm::Component {
public:
    std::vector<qm::Ref<qm::GameObject>> touchOnly;  // shown only while the last input was touch

    void Start() override;
    void Update() override;

    // The device this frame's input came from, or `current` when there was none.
    static PromptDevice DeviceOfThisFrame(PromptDevice current);

private:
    void Apply();
};
