#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Over this share of the budget the scale drops; under the lower one it climbs. The gap keeps
// a frame rate near the budget from flickering between two scales.
constexpr float DropAbove = 1.05f;
constexpr float ClimbBelow = 0.8f;
// Aim a little under the budget when dropping, and drop by at most this much at once.
constexpr float DropTarget = 0.9f;
constexpr float LargestDrop = 0.25f;

float Snap(float scale) {
    return std::round(scale / DynamicResolution::Step) * DynamicResolution::Step;
}

}  // namespace

DynamicResolution::DynamicResolution(Limits l) : limits(l) {
    limits.minScale = std::clamp(Snap(limits.minScale), Step, 1.0f);
    limits.maxScale = std::clamp(limits.maxScale, limits.minScale, 1.0f);
    current = limits.maxScale;
}

float DynamicResolution::AddFrame(float seconds) {
    recent[static_cast<size_t>(count++)] = seconds;
    if (count < Window) return current;
    count = 0;
    std::array<float, Window> sorted = recent;
    std::nth_element(sorted.begin(), sorted.begin() + Window / 2, sorted.end());
    current = Decide(sorted[Window / 2]);
    return current;
}

float DynamicResolution::Decide(float median) const {
    const float budget = limits.budgetSeconds;
    float next = current;
    if (median > budget * DropAbove) {
        // Fill cost goes with the square of the scale; the rest of the frame does not shrink,
        // so this undershoots the drop needed and the next decisions finish it.
        float wanted = current * std::sqrt(budget * DropTarget / median);
        next = std::max(Snap(std::max(wanted, current - LargestDrop)), limits.minScale);
        if (next >= current) next = current - Step;
    } else if (median < budget * ClimbBelow) {
        next = current + Step;
    }
    // The top of the range need not be a multiple of Step (a --render-scale of 0.72).
    return std::clamp(next, limits.minScale, limits.maxScale);
}

}  // namespace qm
