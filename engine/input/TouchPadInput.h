#pragma once

#include <string_view>

namespace qm {

// The touch-pad input layer of the on-screen controls (swipe scheme): axes "Horizontal1" and
// "Vertical1" report how far the finger swiped during this frame.
//
// Units: window pixels moved this frame times the layer's sensitivity (default 1), NOT clamped
// to -1..1 (a fast swipe reads tens of units). "Horizontal1" positive = moved right,
// "Vertical1" positive = moved UP the screen (writers pass -dy of window coordinates, whose
// origin is top-left). Readers that want degrees scale it themselves.
//
// Deltas added during a frame accumulate; the sum is read for the rest of that frame and
// dropped when the next frame starts (InputSystem's PollInput). Writers therefore add their
// deltas in the PollInput stage (the swipe area, the mouse mapping), before the per-frame
// hooks read them. Unknown names read 0. Main thread only.
class TouchPadInput {
public:
    static float GetAxis(std::string_view name);
    // Pixel delta in the axis's sign convention (see above).
    static void AddDelta(std::string_view name, float pixels);

    static float sensitivity();
    static void SetSensitivity(float factor);

    // Driven by InputSystem: drops the previous frame's deltas. Reset also restores sensitivity 1.
    static void BeginFrame();
    static void Reset();
};

}  // namespace qm
