#pragma once

namespace qm {

// The simulated ad network behind both SDKs. Times are real seconds (unscaled frame time):
// full-screen ads run while the game is paused.
struct AdSimulationOptions {
    float loadLatencySeconds = 1.0f;  // mean time from a load request to its answer
    float latencyJitter = 0.25f;      // the answer comes within +-this fraction of the mean
    float fillRate = 0.9f;            // chance that a banner-SDK load is filled, 0..1
    float serviceFillRate = 0.9f;     // the same for the ad service's placements
    float retrySeconds = 30.0f;       // a placement without fill asks again after this long
    float videoSeconds = 15.0f;       // length of the house video
    float skipAfterSeconds = 5.0f;    // the video's skip button appears after this long
    // Headless runs only (no one to press close): an open full-screen ad closes after this long.
    float headlessCloseSeconds = 5.0f;
};

}  // namespace qm
