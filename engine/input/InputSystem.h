#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/Input.h"
#include "engine/platform/EngineSystem.h"

namespace qm {

class Window;

// How devices feed the two virtual layers. The game's control schemes read either layer, so
// the mouse can feed both.
struct InputMapping {
    enum class MouseLook : uint8_t {
        Never,
        WhileRightButtonHeld,  // drag with the right button held, or pointer lock on
        Always,
    };
    MouseLook mouseLook = MouseLook::WhileRightButtonHeld;
    Key pointerLockKey = Key::None;  // toggles pointer lock; None: only the game toggles it

    // Captured mouse motion -> touch-pad layer "Horizontal1"/"Vertical1" (pixels x factor,
    // before the layer's own sensitivity). Vertical: mouse up = positive.
    bool mouseFeedsTouchPad = true;
    float mouseTouchPadScale = 1.0f;
    // Captured mouse motion -> general layer "Horizontal1"/"Vertical1": pixels of this frame x
    // factor, clamped to -1..1 like every general axis.
    bool mouseFeedsVirtualLook = true;
    float mouseVirtualLookScale = 0.1f;

    bool keyboardFeedsMove = true;  // WASD and arrows -> "Horizontal"/"Vertical"
    bool keyboardFeedsJump = true;  // Space -> "Jump"
    bool gamepadFeedsAxes = true;   // left stick -> move axes, right stick -> "Horizontal1"/"Vertical1"
    bool gamepadFeedsJump = true;   // A -> "Jump"
    float gamepadDeadZone = 0.15f;  // radial, per stick; the rest is rescaled to 0..1
};

// PollInput stage (register it first, before the interface system that consumes pointers):
// starts the new edge frame of Input, VirtualInput and TouchPadInput; applies the injected
// events, then (when a window exists) pumps SDL's events through the same code; then maps the
// devices onto the virtual layers.
// SDL_QUIT -> Runtime::RequestQuit. Focus lost -> keys, buttons and pointers released (Up
// edges, pointer Up events), virtual layers cleared and paused until focus returns.
// Resize -> Input::windowSize()/resizedThisFrame(). F11 -> the window's fullscreen toggle.
// Headless runs (no window, SDL video never initialised) run injected events only.
//
// Pointer lock (Input::SetPointerLock) is what the game wishes; it takes effect (SDL relative
// mouse mode, hidden cursor, look captured) only while the window has the focus and the world
// is not held, so the pointer is free over a full-screen ad and in other windows. While it is in
// effect the mouse's left button makes no pointer events: a hidden cursor points at nothing.
// Keys and buttons held across a scene load, or when the world is held or runs again, are
// ignored until let go (Input::IgnoreHeldUntilReleased).
class InputSystem : public EngineSystem {
public:
    // window may be null (headless). It must outlive this system.
    explicit InputSystem(Window* window = nullptr);
    ~InputSystem() override;

    void PollInput() override;
    void OnSceneLoaded() override;
    // The game's pointer lock wish of this frame takes effect before the next one.
    void EndFrame() override { ApplyPointerCapture(); }
    bool RunsWhileWorldHeld() const override { return true; }
    void OnWorldHold(bool held) override;
    // A hidden or unfocused window holds the world, from the frame after the one that saw the
    // focus go (so the game can open its pause window first) until the focus comes back.
    bool HoldsWorld() const override;
    // The pointer lock in effect now (see above).
    bool pointerCaptured() const;

    InputMapping& mapping() { return map; }
    static InputSystem* Current();

private:
    void ApplyPointerCapture();

    struct Impl;
    std::unique_ptr<Impl> impl;
    InputMapping map;
    bool worldHeld = false;
    int64_t focusLostFrame = -1;
    bool captureInEffect = false;
};

}  // namespace qm
