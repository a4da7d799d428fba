#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/ads/AdCreativeView.h"
#include "engine/ads/AdSimulationOptions.h"
#include "engine/platform/EngineSystem.h"

namespace qm {

class AdNetwork;
class UISystem;

// The advertising service: runs the simulated ad network on the frame's real (unscaled) time,
// so ads keep going while the game is paused, and hands its events to the game in the input
// stage of a later frame than their cause. Draws the creatives above the interface and takes
// pointers before it (through the interface system, when there is one). In headless runs an
// open full-screen ad closes by itself after options.headlessCloseSeconds.
//
// An open full-screen ad holds the world, as a phone suspends the app under one: no game frame
// runs and no input reaches the game until it closes. Once it may be closed, Escape, Enter,
// Space and the gamepad's A or B close it as a press of its close (or skip) button does; keys
// already held when it opened count only after they are let go.
class AdsSystem : public EngineSystem {
public:
    AdsSystem(const AdSimulationOptions& options, uint64_t seed, bool headless);
    ~AdsSystem() override;

    void PollInput() override;
    bool HoldsWorld() const override;
    bool RunsWhileWorldHeld() const override { return true; }

    AdNetwork& network() { return *net; }
    // Where a player presses to close (or skip) the open full-screen ad, in screen pixels (the
    // interface's space);
    // zero size while none is shown.
    glm::vec4 CloseButtonRect() const;

private:
    void AttachToInterface();
    void CloseByKeys();

    std::shared_ptr<AdNetwork> net;
    AdCreativeView view;
    double clock = 0.0;
    UISystem* ui = nullptr;
    int interceptorId = 0;
    int overlayId = 0;
    bool openLastFrame = false;  // keys close only an ad that was already open a frame ago
};

}  // namespace qm
