#pragma once

namespace qm {

// Size of the game's screen in pixels: the window's drawable size in windowed runs (kept up to
// date by the renderer), a virtual size in headless runs (1280x720 unless set).
class Screen {
public:
    static int width();
    static int height();
    // Called by the renderer (window runs) or by a headless run's set-up. Sizes below 1 become 1.
    static void SetSize(int width, int height);
};

}  // namespace qm
