#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/ShowResult.h"
#include "engine/object/Component.h"

namespace qm {
class BannerView;
class InterstitialAd;
}  // namespace qm

// The game's only contact with advertising: the banner SDK (a banner at the bottom left and
// full-screen interstitials) and the engine's ad service (its default placement and the rewarded
// video), plus the remote switch page that can turn advertising off for the run. One instance,
// created in the splash scene, survives every scene load; callers use the static operations.
class ADSControl : public qm::Component {
public:
    // Address of the switch page; taken from the game configuration when the class is first used.
    static inline std::string adSwitchUrl;
    // Set once per run by the switch page ("off"); until then advertising is on.
    static inline bool adsOff = false;
    static inline std::shared_ptr<qm::InterstitialAd> interstitial;  // loading or loaded
    static inline std::shared_ptr<qm::BannerView> banner;
    // Made on the first rewarded show, then reused.
    static inline std::function<void(qm::ShowResult)> rewardResultCallback;

    // Banner SDK application id; the configured one when the scene leaves it empty.
    std::string appId;

    ADSControl();
    void Awake() override;
    void Start() override;

    // One full-screen ad if one is ready: the ad service's default placement, else the
    // interstitial. Callers check adsOff first.
    static void ShowSimpleAd();
    // The rewarded video if ready, else as ShowSimpleAd. Not subject to adsOff.
    static void ShowRewardedVideo();
    // A fresh banner (replacing the current one) unless adsOff.
    static void ShowBannerAd();
    static void BannerHide();

    void StartBannerSdk();
    // The interstitial's opening and closed events: the game stands still and silent while
    // it is open; its close asks for the next one.
    void HandleOnAdOpened(const void* sender, const qm::AdEventArgs& args);
    void HandleOnAdClosed(const void* sender, const qm::AdEventArgs& args);

private:
    static void UseClass();
    static void ShowInterstitialIfLoaded();
    static void RequestBanner();
    static qm::AdRequest CreateAdRequest();
    static void HandleShowResult(qm::ShowResult result);
    void RequestInterstitial();
    qm::Sequence CheckAdSwitch();
};
