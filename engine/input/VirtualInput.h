#pragma once

#include <string_view>

namespace qm {

// Who writes a contribution to a virtual axis or button. Each source keeps its own value, so
// an on-screen joystick and the keyboard can feed "Horizontal" at the same time without one
// overwriting the other.
enum class InputSource : int {
    Control = 0,  // on-screen controls (joysticks, buttons) and scripted players
    Keyboard = 1,
    Gamepad = 2,
    Mouse = 3,
};

// The general virtual input layer: named axes ("Horizontal", "Vertical", "Horizontal1",
// "Vertical1") and buttons ("Jump"), fed by the on-screen controls and, on desktop, by the
// device mapping of InputSystem.
//
// Axes: the value read is the SUM of every source's contribution, clamped to -1..1. So the
// keyboard and the joystick pushing the same way saturate at 1, pushing opposite ways cancel.
// A contribution stays until its source writes again (an on-screen joystick writes 0 when
// released; the device mapping rewrites its own contributions every frame).
// Buttons: held while any source holds it. GetButtonDown/Up are true during the whole frame in
// which the button went down/up (a press and a release inside one frame give both edges).
// Unknown names read 0 / false.
//
// Sign convention: "Horizontal"/"Horizontal1" positive = right, "Vertical"/"Vertical1"
// positive = forward / up.
//
// While the window has lost focus the layer is paused: every contribution and button was
// cleared at the loss and writes are ignored until focus returns.
// Main thread only.
class VirtualInput {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Writers. The one-argument forms write the Control source (on-screen controls, scripts).
    static void SetAxis(std::string_view name, float value, InputSource source = InputSource::Control);
    static void PressButton(std::string_view name, InputSource source = InputSource::Control);
    static void ReleaseButton(std::string_view name, InputSource source = InputSource::Control);

    // Contribution of one source, unclamped (for tests and debug overlays).
    static float AxisContribution(std::string_view name, InputSource source);

    // Driven by InputSystem. BeginFrame starts a new edge frame; Reset drops every axis and
    // button (focus loss, tests).
    static void BeginFrame();
    static void Reset();
    static void SetPaused(bool paused);
    static bool paused();
};

}  // namespace qm
