#pragma once

namespace qm {

// A banner's size in density-independent pixels (one pixel on a 720-pixel-high screen).
struct AdSize {
    int width = 320;
    int height = 50;
    static const AdSize Banner;  // the standard 320 x 50 banner
};

inline constexpr AdSize AdSize::Banner{320, 50};

}  // namespace qm
