/*
 * Two linear ramps, advanced once per frame, write the offset that the owner reads.
 */
#include "game/player/LandingDip.h"

#include <algorithm>

#include "engine/time/Time.h"

using namespace qm;

Sequence LandingDip::DoBobCycle() {
    // The lower bound keeps t / duration from dividing by zero when bobDuration is 0.
    const float duration = std::max(bobDuration, 1e-4f);
    float t = 0.0f;
    while (t < duration) {
        offset = bobAmount * (t / duration);
        co_await WaitFrame{};
        t += Time::deltaTime();
    }
    // Starting again at 0 makes the next offset exactly bobAmount, the peak the first loop stops
    // short of.
    t = 0.0f;
    while (t < duration) {
        offset = bobAmount * (1.0f - t / duration);
        co_await WaitFrame{};
        t += Time::deltaTime();
    }
    offset = 0.0f;
}
