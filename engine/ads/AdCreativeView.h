#pragma once

#include <glm/glm.hpp>

#include "engine/ads/AdNetwork.h"

namespace qm {

struct PointerEvent;
struct UiDrawList;

// The game's own house ads, drawn over everything: the banner strip at its position, the
// full-screen interstitial with a close button, and the video with its countdown, a skip button
// once skipping is allowed and a close button at its end. Also takes the pointer before the
// game: every pointer on an open full-screen ad, and presses that start on a banner.
// Coordinates are window pixels, y down; sizes scale with the window height (720 = 1).
class AdCreativeView {
public:
    explicit AdCreativeView(AdNetwork& network) : net(network) {}

    static glm::vec4 BannerRect(const AdNetwork::BannerSlot& slot, int windowWidth, int windowHeight);
    // The close (or skip) button of the open full-screen ad; zero size when none is shown.
    glm::vec4 CloseButtonRect(int windowWidth, int windowHeight) const;

    void Draw(UiDrawList& list) const;
    // True when the ad took the event. The close button acts on release over it.
    bool HandlePointer(const PointerEvent& event, int windowWidth, int windowHeight);

private:
    bool OnBanner(glm::vec2 p, int w, int h) const;

    AdNetwork& net;
    int pressId = -2;  // the pointer whose press an ad holds; -2: none
    bool pressOnClose = false;
    bool pressOnBanner = false;
};

}  // namespace qm
