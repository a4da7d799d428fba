/*
 * Runs the advertising controller against a simulated ad network and checks what ends up on
 * screen. The fixture boots a headless game, lets the controller's first frame request a banner
 * and an interstitial, and waits out their load time; the tests then call the controller's static
 * functions and ask the network what is showing. They cover the replacing and hiding of banners,
 * the order in which one kind of ad stands in for another, and the pause and mute around an
 * interstitial. The controller's state is static, so the base fixture resets it before and after
 * each test.
 */
#include <memory>
#include <string>

#include "engine/ads/Advertisement.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace qm::test {
namespace {

using Kind = AdNetwork::FullScreenAd::Kind;

// The controller in a running game: created, through its first frame, and then the game's calls.
class ADSControlTest : public AdsTestWorld {
protected:
    // Boots, creates the controller and runs until everything has loaded (and the switch,
    // pointed at a name that never resolves, has answered with a network error).
    ADSControl* StartLoaded() {
        // The simulated network loads in 1.0 s without jitter, so 1.2 s covers the requests made
        // on the first frame.
        Boot();
        ADSControl* c = CreateController();
        Seconds(1.2);
        return c;
    }
    // What a show put on screen: "video", "rewardedVideo", "interstitial" or "".
    std::string OnScreen() {
        const AdNetwork::FullScreenAd* ad = network().fullScreen();
        if (!ad) return "";
        // Video ads are told apart by their placement name, an interstitial by its kind.
        return ad->kind == Kind::Interstitial ? "interstitial" : ad->placement;
    }
    void CloseFullScreen() {
        network().PressClose();
        Frames(1);  // the closed event comes a frame later
    }
};

TEST_F(ADSControlTest, TheFirstFrameStartsBothSdksAndRequestsBannerAndInterstitial) {
    // Set before Boot, because Boot is what hands the configuration to the game.
    config.appId = "app-from-config";
    config.adsGameId = "game-from-config";
    Boot();
    ADSControl* c = CreateController();
    EXPECT_EQ(c->appId, "app-from-config");
    EXPECT_EQ(ADSControl::banner, nullptr);  // nothing before its first frame
    EXPECT_FALSE(c->gameObject().survivesLoad());
    Frames(1);
    EXPECT_TRUE(c->gameObject().survivesLoad());
    EXPECT_EQ(MobileAds::appId(), "app-from-config");
    EXPECT_TRUE(Advertisement::isInitialized());
    ASSERT_NE(ADSControl::banner, nullptr);
    ASSERT_NE(ADSControl::interstitial, nullptr);
    EXPECT_EQ(ADSControl::banner->adUnitId(), config.bannerUnitId);
    EXPECT_EQ(ADSControl::interstitial->adUnitId(), config.interstitialUnitId);
    // Requested but not loaded: that takes 1.0 s, which the 1.1 s below carry the test past.
    EXPECT_FALSE(ADSControl::banner->isVisible());
    Seconds(1.1);
    // Loaded and shown at the bottom left with no further call.
    EXPECT_TRUE(ADSControl::banner->isVisible());
    ASSERT_EQ(network().VisibleBanners().size(), 1u);
    EXPECT_EQ(network().VisibleBanners()[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(network().VisibleBanners()[0].size.width, 320);
    EXPECT_EQ(network().VisibleBanners()[0].size.height, 50);
    EXPECT_TRUE(ADSControl::interstitial->IsLoaded());

    world->runtime().DestroySceneObjects();  // a scene load
    Frames(1);
    EXPECT_NE(GameObject::Find("ADSControl"), nullptr);
}

TEST_F(ADSControlTest, ASecondBannerReplacesTheFirst) {
    StartLoaded();
    ADSControl::ShowBannerAd();
    // The controller's first frame already made a banner, so this is the second of three. Holding
    // the shared pointer keeps the replaced view alive for the isDestroyed() check.
    std::shared_ptr<BannerView> first = ADSControl::banner;
    ADSControl::ShowBannerAd();
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_NE(ADSControl::banner, first);
    Seconds(1.1);
    EXPECT_EQ(network().VisibleBanners().size(), 1u);
    EXPECT_TRUE(ADSControl::banner->isVisible());
}

TEST_F(ADSControlTest, WithAdsOffAHiddenBannerStaysHiddenAndNoneIsMade) {
    StartLoaded();
    std::shared_ptr<BannerView> first = ADSControl::banner;
    ASSERT_TRUE(first->isVisible());
    ADSControl::BannerHide();
    ADSControl::adsOff = true;
    ADSControl::ShowBannerAd();
    // Longer than the load time, so a banner requested in spite of adsOff would have appeared by
    // now.
    Seconds(1.5);
    EXPECT_EQ(ADSControl::banner, first);
    EXPECT_FALSE(first->isDestroyed());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(network().VisibleBanners().empty());
}

TEST_F(ADSControlTest, BannerHideBeforeAnyBannerDoesNothing) {
    // No controller is created here: the static calls have to cope with the null banner and
    // interstitial left by ResetController.
    Boot();
    ADSControl::BannerHide();
    ADSControl::ShowSimpleAd();
    ADSControl::ShowRewardedVideo();
    EXPECT_EQ(ADSControl::banner, nullptr);
    EXPECT_EQ(OnScreen(), "");
}

// One state of readiness and the ad that each call then has to choose. ShowRewardedVideo tries the
// rewarded placement, then the default one, then the interstitial; ShowSimpleAd starts at the
// default one and ignores the rewarded one. With only the interstitial loaded, both show it.
struct FallbackCase {
    bool rewardedReady;
    bool defaultReady;
    bool interstitialLoaded;
    const char* rewardedShows;  // what ShowRewardedVideo puts on screen
    const char* simpleShows;    // what ShowSimpleAd puts on screen
};

class Fallbacks : public ADSControlTest, public ::testing::WithParamInterface<FallbackCase> {
protected:
    // Call after StartLoaded: the network exists only once Boot has run, and the interstitial
    // pointer is null until the controller's first frame. Destroying the interstitial stands for
    // one that is not loaded.
    void Arrange() {
        const FallbackCase& c = GetParam();
        network().SetPlacementReady(AdNetwork::rewardedPlacement, c.rewardedReady);
        network().SetPlacementReady(AdNetwork::defaultPlacement, c.defaultReady);
        if (!c.interstitialLoaded) ADSControl::interstitial->Destroy();
    }
};

TEST_P(Fallbacks, ShowRewardedVideo) {
    StartLoaded();
    Arrange();
    EXPECT_FALSE(ADSControl::rewardResultCallback);
    ADSControl::ShowRewardedVideo();
    EXPECT_EQ(OnScreen(), GetParam().rewardedShows);
    // The result callback exists once the rewarded placement has been shown.
    EXPECT_EQ(static_cast<bool>(ADSControl::rewardResultCallback), GetParam().rewardedReady);
}

TEST_P(Fallbacks, ShowSimpleAd) {
    StartLoaded();
    Arrange();
    ADSControl::ShowSimpleAd();
    EXPECT_EQ(OnScreen(), GetParam().simpleShows);
}

INSTANTIATE_TEST_SUITE_P(Readiness, Fallbacks,
                         ::testing::Values(FallbackCase{true, true, true, "rewardedVideo", "video"},
                                           FallbackCase{true, false, true, "rewardedVideo", "interstitial"},
                                           FallbackCase{true, false, false, "rewardedVideo", ""},
                                           FallbackCase{false, true, true, "video", "video"},
                                           FallbackCase{false, true, false, "video", "video"},
                                           FallbackCase{false, false, true, "interstitial", "interstitial"},
                                           FallbackCase{false, false, false, "", ""}));

TEST_F(ADSControlTest, TheRewardCallbackIsMadeOnceAndReused) {
    StartLoaded();
    ADSControl::ShowRewardedVideo();
    ASSERT_TRUE(ADSControl::rewardResultCallback);
    // target() is non-null only when the callback holds exactly this function-pointer type; a
    // lambda would fail the assertion. The pointer's value is copied, so that a callback replaced
    // later can be told from one that was kept.
    const auto* target = ADSControl::rewardResultCallback.target<void (*)(ShowResult)>();
    ASSERT_NE(target, nullptr);
    const auto first = *target;
    Seconds(6.0);  // headless: the video closes by itself and loads again
    // Set by hand, so that the second show does not depend on the reload finishing within the six
    // seconds.
    network().SetPlacementReady(AdNetwork::rewardedPlacement, true);
    ADSControl::ShowRewardedVideo();
    EXPECT_EQ(OnScreen(), "rewardedVideo");
    EXPECT_EQ(*ADSControl::rewardResultCallback.target<void (*)(ShowResult)>(), first);
}

TEST_F(ADSControlTest, TheAdServiceNeitherPausesNorMutes) {
    StartLoaded();
    ADSControl::ShowRewardedVideo();
    ASSERT_EQ(OnScreen(), "rewardedVideo");
    // A few frames leave room for late events. Unlike the interstitial in the tests below, the
    // video has to leave time and sound alone.
    Frames(3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// The state before the ad and the way the ad closes. The earlier state does not come back: the row
// with scale 0 and volume 0.4 also ends at 1 and 1.
struct PauseCase {
    const char* name;
    float scaleBefore;  // a window may have paused the game before the ad
    float volumeBefore;
    bool closeByPlayer;  // else it closes by itself after the headless time
};

class InterstitialPause : public ADSControlTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(InterstitialPause, PausedAndMutedUntilClosedThenFullSpeed) {
    const PauseCase& c = GetParam();
    StartLoaded();
    // With the default placement not ready, ShowSimpleAd falls through to the interstitial.
    network().SetPlacementReady(AdNetwork::defaultPlacement, false);
    Time::SetTimeScale(c.scaleBefore);
    AudioListener::SetVolume(c.volumeBefore);
    std::shared_ptr<InterstitialAd> shown = ADSControl::interstitial;
    ADSControl::ShowSimpleAd();
    ASSERT_EQ(OnScreen(), "interstitial");
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    const float gameTime = Time::time();
    if (c.closeByPlayer) {
        // Two seconds are short of the five after which the ad closes by itself, so it has to be
        // open still.
        Seconds(2.0);
        EXPECT_EQ(OnScreen(), "interstitial");
        CloseFullScreen();
    } else {
        // Five seconds of frame time, though no game time passes.
        const int closedAfter = FramesUntil([&] { return OnScreen().empty(); });
        // 300 frames; the tolerance takes in the frame that ran before the counting began.
        EXPECT_NEAR(closedAfter, 5 * 60, 2);
        Frames(1);
    }
    EXPECT_EQ(OnScreen(), "");
    EXPECT_EQ(gameTime, Time::time());  // the game stood still while the ad was open
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // The closed one is gone and a new one is loading.
    EXPECT_TRUE(shown->isDestroyed());
    ASSERT_NE(ADSControl::interstitial, shown);
    EXPECT_FALSE(ADSControl::interstitial->IsLoaded());
    Seconds(1.1);
    EXPECT_TRUE(ADSControl::interstitial->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Closes, InterstitialPause,
                         ::testing::Values(PauseCase{"RunningGame", 1.0f, 1.0f, true},
                                           PauseCase{"PausedByAWindow", 0.0f, 0.4f, true},
                                           PauseCase{"HeadlessTimeout", 1.0f, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ADSControlTest, ANewInterstitialAfterEveryClose) {
    StartLoaded();
    network().SetPlacementReady(AdNetwork::defaultPlacement, false);
    std::vector<std::shared_ptr<InterstitialAd>> seen;
    for (int round = 0; round < 3; ++round) {
        // Relies on the replacement requested at the previous close having loaded during the 1.1 s
        // that end each round.
        ASSERT_TRUE(ADSControl::interstitial->IsLoaded()) << round;
        // Keeping the pointers alive stops an address from being reused, so an unequal pointer
        // below really means a new ad.
        seen.push_back(ADSControl::interstitial);
        network().SetPlacementReady(AdNetwork::defaultPlacement, false);
        ADSControl::ShowSimpleAd();
        ASSERT_EQ(OnScreen(), "interstitial");
        Frames(1);
        CloseFullScreen();
        EXPECT_NE(ADSControl::interstitial, seen.back());
        Seconds(1.1);
    }
    for (auto& old : seen) EXPECT_TRUE(old->isDestroyed());
}

}  // namespace
}  // namespace qm::test
