#pragma once

// Engine-internal: the one event type that SDL's events and injected ones are turned into, so
// both go through the same state and edge logic.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace qm::detail {

struct InputEvent {
    enum class Type : uint8_t {
        Key,
        MouseButton,
        MouseMotion,
        Pointer,
        PadButton,
        PadAxis,
        PadRemoved,
        Focus,
        Resize,
        Quit,
    };
    Type type = Type::Key;
    Key key = Key::None;
    uint8_t keySource = 0;  // bit of the key's holder mask: 0 physical, 1 back key, 2 injected
    int code = 0;           // mouse/pad button, pad axis, pointer id
    int pad = 0;            // SDL joystick instance id; injected events use kInjectedPad
    bool down = false;      // key/button pressed, focus gained
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
    glm::vec2 relative{0.0f};
    bool positioned = false;  // mouse button: position holds where it happened
    float value = 0.0f;       // pad axis, our sign convention, before the dead zone
    int width = 0, height = 0;
};

constexpr int kInjectedPad = -100;

// Input's state machine (Input.cpp).
void BeginInputFrame();
std::vector<InputEvent> TakeInjectedEvents();
// Applies one event. Returns true when it was a quit request.
bool ApplyInputEvent(const InputEvent& e);
void SetGamepadDeadZone(float dz);
void SetLookCapturedFlag(bool captured);
// The pointer lock is in effect: the left button makes no pointer events.
void SetPointerCaptureFlag(bool captured);
bool pointerLockChanged();  // since the last call; the system then tells SDL

}  // namespace qm::detail
