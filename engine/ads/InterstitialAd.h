#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdListener.h"

namespace qm {

class AdNetwork;
class AdRequest;

// A full-screen interstitial of the banner SDK: load, then show once. OnAdOpening follows a
// show, OnAdClosed follows the player's dismissal; each in a later frame, on the main thread.
// After its close an interstitial is spent (a new one must be made and loaded).
class InterstitialAd : private AdListener {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd() override;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();
    bool isDestroyed() const { return id == 0; }
    const std::string& adUnitId() const { return unit; }

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;

private:
    void OnAdNetworkEvent(AdEventKind kind, const std::string& message) override;
    std::shared_ptr<AdNetwork> Network() const;

    std::string unit;
    std::weak_ptr<AdNetwork> network;
    uint32_t id = 0;
};

}  // namespace qm
