#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

// Device keys, by physical position (scancode): Key::W is the key left of E on any layout, so
// WASD stays WASD on AZERTY. The Android back key (AC_BACK) reports as Key::Escape, so "escape"
// is the back key everywhere.
enum class Key : uint16_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// SDL game controller buttons (Xbox layout names). Several pads are merged: a button is held
// while it is held on any pad.
enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Gamepad axes: sticks in -1..1 after the dead zone (stick Y positive = pushed UP, unlike SDL),
// triggers in 0..1. Several pads: the largest magnitude wins.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

enum class PointerPhase : uint8_t { Down, Move, Up };

// One pointer event of this frame, from the mouse or a finger.
// id: -1 the mouse's left button (pointer events are emitted for the left button only: Down,
// Move while held, Up); 0, 1, ... fingers, the lowest free number at touch-down, kept until lift.
// position: window pixels, origin top-left (touch coordinates are converted to pixels).
// delta: movement since this pointer's previous event (zero on Down).
struct PointerEvent {
    int id = -1;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

constexpr int kMousePointerId = -1;

// Device state of the current frame. "Down"/"Up" are true during the whole frame in which the
// key went down/up; a press and release within one frame give both. Device events of a frame
// (SDL's and injected ones alike) are applied at the start of the next frame by InputSystem's
// PollInput, in the order they happened. Main thread only.
class Input {
public:
    // Keys.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // True for the first caller in the frame in which the key went down: one press, one taker
    // (on-screen buttons that share a key).
    static bool ClaimKeyDown(Key key);
    // By name: "escape" (the back key), "space", "return"/"enter", "tab", "backspace",
    // "left shift", "right shift", "up", "down", "left", "right", "a".."z", "0".."9", "f1".."f12".
    // Unknown names read false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static Key KeyFromName(std::string_view name);

    // Gamepad (any connected SDL game controller).
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    static bool gamepadConnected();

    // Mouse: position in window pixels (origin top-left), buttons, and the relative motion
    // accumulated this frame (pixels; +x right, +y DOWN, as the window's coordinates).
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    // Mouse look captured: the right button is held, or pointer lock is on (see InputMapping).
    static bool lookCaptured();
    // Pointer lock: hides the cursor and reports relative motion only (SDL relative mouse mode
    // when a window exists). The game toggles it, or InputMapping::pointerLockKey does.
    static void SetPointerLock(bool locked);
    static bool pointerLocked();

    // Pointer events of this frame, in order; the interface consumes them.
    static const std::vector<PointerEvent>& PointerEvents();
    // Pointers currently down (id and last position), for hit tests that need the held set.
    static const std::vector<PointerEvent>& ActivePointers();

    // Window state as the event pump saw it.
    static bool hasFocus();
    static glm::ivec2 windowSize();  // window pixels; 1280x720 in headless runs until resized
    static bool resizedThisFrame();

    // Scripted players and tests. Queued, then applied at the next PollInput through the same
    // path as SDL's events (so edges behave identically). position in window pixels.
    static void InjectKey(Key key, bool down);
    static void InjectPointer(int id, PointerPhase phase, glm::vec2 position);
    static void InjectMouseButton(MouseButton button, bool down);
    static void InjectMouseMotion(glm::vec2 position, glm::vec2 relative);
    static void InjectGamepadButton(GamepadButton button, bool down);
    static void InjectGamepadAxis(GamepadAxis axis, float value);  // already in our convention
    static void InjectFocus(bool focused);
    static void InjectResize(int width, int height);
    static void InjectQuit();

    // Every key and button held now reads as up (no Down, no Up edge) until it is let go and
    // pressed again. The input system calls it when a scene loads and when the world is held or
    // runs again, so a press made for one screen never acts on the next one.
    static void IgnoreHeldUntilReleased();

    // Tests: forget every device state, queued event and pointer; focus back on.
    static void Reset();
};

}  // namespace qm
