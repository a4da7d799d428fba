#pragma once

#include <array>

namespace qm {

// Chooses the 3D view's render scale from measured frame times so that frames fit a budget:
// over budget the scale drops (at once, by as much as the fill cost calls for: pixels go with
// the square of the scale), with clear headroom it climbs back in small steps. Decisions look at
// the median of the last frames, so a single slow frame (a load, a first shader build) moves
// nothing. Scales are multiples of Step within [minScale, maxScale].
class DynamicResolution {
public:
    static constexpr float Step = 0.05f;
    static constexpr int Window = 12;  // frames per decision

    struct Limits {
        float minScale = 0.5f;
        float maxScale = 1.0f;
        float budgetSeconds = 1.0f / 60.0f;
    };

    explicit DynamicResolution(Limits limits);

    // One finished frame's wall time, drawn at scale(). Returns the scale for the next frame.
    float AddFrame(float seconds);
    float scale() const { return current; }

private:
    float Decide(float median) const;

    Limits limits;
    float current;
    std::array<float, Window> recent{};
    int count = 0;  // frames in recent since the last decision
};

}  // namespace qm
