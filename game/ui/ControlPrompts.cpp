/*
 * Each frame is searched for new input, and the device it came from is compared with the one
 * LocalScript holds. Only a change does any work: LocalScript takes the new device and refreshes
 * its labels, then Apply shows or hides the touch-only objects. A frame without input keeps the
 * current device.
 */
#include "game/ui/ControlPrompts.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

using namespace qm;

namespace {
constexpr float kStickPushed = 0.5f;  // a resting stick drifts; a push is deliberate

bool AnyKeyDown() {
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k) {
        // Fullscreen is a window matter, not a sign of how the player plays.
        if (static_cast<Key>(k) == Key::F11) continue;
        if (Input::GetKeyDown(static_cast<Key>(k))) return true;
    }
    return false;
}

bool AnyGamepadInput() {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        if (Input::GetGamepadButtonDown(static_cast<GamepadButton>(b))) return true;
    // Unlike the buttons, a stick counts for as long as it is held over. The sign is dropped, so
    // -0.6 counts as a push just as 0.6 does.
    for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX, GamepadAxis::RightY})
        if (std::abs(Input::GetGamepadAxis(a)) > kStickPushed) return true;
    return false;
}

bool AnyTouch() {
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.phase != PointerPhase::Down) continue;
        // A captured mouse looks around: its clicks say nothing about touch controls.
        if (e.id == kMousePointerId && Input::pointerLocked()) continue;
        return true;
    }
    return false;
}
}  // namespace

// The order settles frames with several inputs: touch wins over gamepad, and gamepad over keys.
PromptDevice ControlPrompts::DeviceOfThisFrame(PromptDevice current) {
    if (AnyTouch()) return PromptDevice::Touch;
    if (AnyGamepadInput()) return PromptDevice::Gamepad;
    if (AnyKeyDown()) return PromptDevice::Keyboard;
    return current;
}

// The device outlives the level, so this level's objects must be matched to it even if it never
// changes here.
void ControlPrompts::Start() {
    Apply();
}

void ControlPrompts::Update() {
    const PromptDevice before = LocalScript::promptDevice();
    const PromptDevice now = DeviceOfThisFrame(before);
    if (now == before) return;
    // Must come before Apply, which reads the device back from LocalScript.
    LocalScript::SetPromptDevice(now);
    Apply();
}

void ControlPrompts::Apply() {
    const bool touch = LocalScript::promptDevice() == PromptDevice::Touch;
    for (const Ref<GameObject>& o : touchOnly)
        if (o) o->SetActive(touch);
}

QM_COMPONENT(ControlPrompts, r.Field("touchOnly", &ControlPrompts::touchOnly))
