/*
 * Exercises the simulated ad network through the classes the game uses: banners, interstitials and
 * the placements of Advertisement. Start builds the network from the options and a seed, so a test
 * changes the options first and makes its ads afterwards; the ads are not handed the network. Each
 * Step moves the clock, lets Advance answer loads and run the full-screen ad, then lets Deliver
 * hand events and results to the game. State changes at once, while the event that reports it
 * comes a frame later, and many checks here rest on that gap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "tests/support/LogCapture.h"

namespace qm::test {
namespace {

// Drives the simulated network on a clock of its own: one Step is one frame of 1/60 s, the
// network advancing and then delivering, the way the ads service does in its frame stage.
class AdNetworkTest : public ::testing::Test {
protected:
    // Fixes a load at exactly 1 s, or 60 steps, and fills every banner and interstitial request,
    // so tests can count frames.
    void SetUp() override {
        options.loadLatencySeconds = 1.0f;
        options.latencyJitter = 0.0f;
        options.fillRate = 1.0f;
    }
    // With autoClose a full-screen ad closes by itself after headlessCloseSeconds, with no player
    // there to press the button.
    void Start(bool autoClose = false, uint64_t seed = 7) {
        net = AdNetwork::Create(options, seed, autoClose);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Both calls get the same frame number: what Advance raises in frame N is held back by
            // Deliver(N) and handed out by Deliver(N + 1).
            ++frame;
            time += 1.0 / 60.0;
            net->Advance(time, frame);
            net->Deliver(frame);
        }
    }
    // Rounds to the nearest frame, so 0.95 s is 57 frames even if the product falls just below 57.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    // Records which events reached the game, with the frame they came in.
    void Watch(AdEvent& event, const std::string& name) {
        // An event without a message is recorded by its bare name, one with a message as in
        // "failed:No fill". The lambda keeps a pointer to the fixture and its own copy of the
        // name.
        event += [this, name](const void*, const AdEventArgs& args) {
            events.push_back(name + (args.message.empty() ? "" : ":" + args.message));
            eventFrames.push_back(frame);
        };
    }

    AdSimulationOptions options;
    std::shared_ptr<AdNetwork> net;
    int64_t frame = 0;
    double time = 0.0;
    // Filled in step with eventFrames: entry i of one belongs to entry i of the other.
    std::vector<std::string> events;
    std::vector<int64_t> eventFrames;
    const AdRequest request = AdRequest::Builder().Build();
};

TEST_F(AdNetworkTest, ALoadedBannerShowsByItselfAfterTheLatency) {
    Start();
    BannerView banner("unit-banner", AdSize::Banner, AdPosition::BottomLeft);
    Watch(banner.OnAdLoaded, "loaded");
    banner.LoadAd(request);
    // 57 frames fall short of the 60 that the load takes; the 6 after them pass it, with room for
    // the event's extra frame.
    StepSeconds(0.95);
    EXPECT_FALSE(banner.isLoaded());
    EXPECT_TRUE(net->VisibleBanners().empty());
    StepSeconds(0.1);
    EXPECT_TRUE(banner.isVisible());
    const auto slots = net->VisibleBanners();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].size.width, 320);
    EXPECT_EQ(slots[0].size.height, 50);
    EXPECT_EQ(slots[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdNetworkTest, EventsArriveInALaterFrameThanTheirCause) {
    Start();
    InterstitialAd ad("unit-interstitial");
    Watch(ad.OnAdLoaded, "loaded");
    Watch(ad.OnAdOpening, "opening");
    Watch(ad.OnAdClosed, "closed");
    ad.LoadAd(request);
    // The loop below stops in the frame that answers the load, or after 600 frames (10 s) if none
    // does.
    int64_t loadedFrame = 0;
    while (!ad.IsLoaded() && frame < 600) Step();
    loadedFrame = frame;
    EXPECT_TRUE(events.empty());  // the load is answered this frame, its event comes next frame
    Step();
    ASSERT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(eventFrames[0], loadedFrame + 1);

    ad.Show();
    net->Deliver(frame);  // a second delivery in the same frame hands out nothing new
    EXPECT_EQ(events.size(), 1u);
    ASSERT_NE(net->fullScreen(), nullptr);
    Step();
    EXPECT_EQ(events.back(), "opening");
    // Closing frees the screen at once, but "closed" has to wait for the next Step, so the last
    // event is still "opening".
    net->PressClose();
    EXPECT_EQ(net->fullScreen(), nullptr);
    EXPECT_EQ(events.back(), "opening");
    Step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(ad.IsLoaded());  // spent
    ad.Show();
    EXPECT_EQ(net->fullScreen(), nullptr);
}

struct FillCase {
    float fillRate;         // the banner SDK's
    float serviceFillRate;  // the ad service's
    bool filled;
    const char* event;
    bool placementsReady;
};

class AdFill : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdFill, LoadsFillOrFailWithNoFill) {
    options.fillRate = GetParam().fillRate;
    options.serviceFillRate = GetParam().serviceFillRate;
    Start();
    Advertisement::Initialize("game", false);
    BannerView banner("b", AdSize::Banner, AdPosition::BottomLeft);
    InterstitialAd inter("i");
    Watch(banner.OnAdLoaded, "loaded");
    Watch(banner.OnAdFailedToLoad, "failed");
    Watch(inter.OnAdLoaded, "loaded");
    Watch(inter.OnAdFailedToLoad, "failed");
    banner.LoadAd(request);
    inter.LoadAd(request);
    StepSeconds(2.0);
    EXPECT_EQ(banner.isVisible(), GetParam().filled);
    EXPECT_EQ(inter.IsLoaded(), GetParam().filled);
    // Both ads record under the same names, so the list holds one entry from each, whichever was
    // answered first.
    EXPECT_EQ(events, (std::vector<std::string>{GetParam().event, GetParam().event}));
    EXPECT_EQ(Advertisement::IsReady(), GetParam().placementsReady);
    EXPECT_EQ(Advertisement::IsReady(AdNetwork::rewardedPlacement), GetParam().placementsReady);
}

// Beside the row with both rates at 1, each rate is set to 0 on its own: without banner SDK fills
// the placements still load, and without service fills the banner and interstitial still do.
INSTANTIATE_TEST_SUITE_P(Rates, AdFill,
                         ::testing::Values(FillCase{1.0f, 1.0f, true, "loaded", true},
                                           FillCase{0.0f, 1.0f, false, "failed:No fill", true},
                                           FillCase{1.0f, 0.0f, true, "loaded", false}));

// Outcome of many loads: which were filled and when each was answered.
std::vector<std::pair<bool, int64_t>> LoadOutcomes(uint64_t seed, const AdSimulationOptions& options) {
    // Made before the ads, which take no network argument.
    auto net = AdNetwork::Create(options, seed, false);
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 400; ++i) {
        ads.push_back(std::make_unique<InterstitialAd>("i"));
        ads.back()->LoadAd(AdRequest::Builder().Build());
    }
    // An ad that never loads keeps {false, -1}; the -1 also marks the entries still to be watched.
    std::vector<std::pair<bool, int64_t>> out(ads.size(), {false, -1});
    // 200 frames are 3.3 s, well past the longest latency of 1.25 s. Advance alone is enough,
    // because IsLoaded changes with the answer and not with its event.
    for (int64_t f = 1; f <= 200; ++f) {
        net->Advance(f / 60.0, f);
        for (size_t i = 0; i < ads.size(); ++i)
            if (out[i].second < 0 && ads[i]->IsLoaded()) out[i] = {true, f};
    }
    return out;
}

TEST_F(AdNetworkTest, FillAndLatencyFollowTheSettingsAndTheSeed) {
    options.fillRate = 0.9f;
    options.latencyJitter = 0.25f;
    const auto a = LoadOutcomes(42, options);
    EXPECT_EQ(a, LoadOutcomes(42, options));
    EXPECT_NE(a, LoadOutcomes(43, options));
    int filled = 0;
    for (auto [ok, f] : a) {
        filled += ok;
        if (ok) {
            // A latency of 1 s with a jitter of 0.25 lies between 0.75 s and 1.25 s, frames 45 to
            // 75. The upper bound has one frame more, as an answer can only come on a frame.
            EXPECT_GE(f, 45);  // 0.75 s
            EXPECT_LE(f, 76);  // 1.25 s
        }
    }
    // 90 percent of 400 loads is 360, with a standard deviation of sqrt(400 * 0.9 * 0.1) = 6. The
    // bounds lie 30 away, so a change of seed should not break them.
    EXPECT_GT(filled, 330);
    EXPECT_LT(filled, 390);
}

TEST_F(AdNetworkTest, HiddenAndDestroyedBanners) {
    Start();
    BannerView banner("b", AdSize::Banner, AdPosition::BottomLeft);
    Watch(banner.OnAdLoaded, "loaded");
    banner.LoadAd(request);
    banner.Hide();  // before the answer: it stays hidden once loaded
    StepSeconds(1.5);
    // Hiding withholds the banner from the screen but does not stop its load, so Show needs no new
    // request.
    EXPECT_TRUE(banner.isLoaded());
    EXPECT_FALSE(banner.isVisible());
    banner.Show();
    EXPECT_TRUE(banner.isVisible());

    BannerView second("b2", AdSize::Banner, AdPosition::BottomLeft);
    Watch(second.OnAdLoaded, "second loaded");
    second.LoadAd(request);
    StepSeconds(1.0);
    // The clock jumps while the frame number stays, so the load is answered for certain, however
    // the 60 steps before rounded.
    net->Advance(time + 0.5, frame);  // answered, its event not yet delivered...
    second.Destroy();                 // ...and destroyed: the event goes with it
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    // The first banner is still counted; the destroyed one is not.
    EXPECT_EQ(net->liveAds(), 1);
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_FALSE(second.isVisible());
}

TEST_F(AdNetworkTest, OnlyOneFullScreenAdAtATime) {
    Start();
    Advertisement::Initialize("game", false);
    InterstitialAd ad("i");
    ad.LoadAd(request);
    StepSeconds(1.5);
    ASSERT_TRUE(Advertisement::IsReady());
    ad.Show();
    // The callback refers to this vector and runs in a later Step, so the vector has to outlive
    // those steps.
    std::vector<ShowResult> results;
    Advertisement::Show(AdNetwork::defaultPlacement,
                        ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    EXPECT_EQ(net->fullScreen()->kind, AdNetwork::FullScreenAd::Kind::Interstitial);
    // Even a refusal is not reported from inside Show; it waits for the next delivery like other
    // results.
    EXPECT_TRUE(results.empty());
    Step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(Advertisement::IsReady());  // the refused show did not use the placement up
}

// Time before Initialize counts for nothing: 2 s pass without a load. The 1 s latency starts
// afterwards, so 0.9 s is too early and 1.1 s is enough.
TEST_F(AdNetworkTest, PlacementsLoadOnceTheServiceStarts) {
    Start();
    EXPECT_FALSE(Advertisement::IsReady());
    StepSeconds(2.0);
    EXPECT_FALSE(Advertisement::IsReady(AdNetwork::rewardedPlacement));
    Advertisement::Initialize("game", false);
    EXPECT_TRUE(Advertisement::isInitialized());
    StepSeconds(0.9);
    EXPECT_FALSE(Advertisement::IsReady());
    StepSeconds(0.2);
    EXPECT_TRUE(Advertisement::IsReady());
    EXPECT_TRUE(Advertisement::IsReady(AdNetwork::rewardedPlacement));
    // An unknown placement is simply not ready; asking for it is no error.
    EXPECT_FALSE(Advertisement::IsReady("noSuchPlacement"));
}

struct VideoCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    double pressAt;  // seconds after the show the player presses the button
    bool autoClose;
    bool closes;
    // Compared only when closes is true; otherwise the test expects no result at all.
    ShowResult result;
};

class VideoClose : public AdNetworkTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoClose, ResultFollowsWhenItWasClosed) {
    const VideoCase& c = GetParam();
    options.videoSeconds = 15.0f;
    options.skipAfterSeconds = 5.0f;
    options.headlessCloseSeconds = 5.0f;
    Start(c.autoClose);
    Advertisement::Initialize("game", false);
    StepSeconds(1.5);
    std::vector<ShowResult> results;
    Advertisement::Show(AdNetwork::rewardedPlacement,
                        ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    ASSERT_NE(net->fullScreen(), nullptr);
    EXPECT_FALSE(net->closeButtonShown());
    EXPECT_FALSE(Advertisement::IsReady(AdNetwork::rewardedPlacement));
    StepSeconds(c.pressAt);
    // In the headless row the ad has closed itself by now, so this press finds nothing to close
    // and must not add a second result.
    net->PressClose();
    Step();
    EXPECT_EQ(net->fullScreen() == nullptr, c.closes);
    if (c.closes) {
        EXPECT_EQ(results, std::vector<ShowResult>{c.result});
        // The placement asks for its next video by itself; 1.1 s covers the 1 s latency.
        StepSeconds(1.1);
        EXPECT_TRUE(Advertisement::IsReady(AdNetwork::rewardedPlacement));  // loaded again
    } else {
        EXPECT_TRUE(results.empty());
        // The early press was ignored and the video plays on, with about 13 of its 15 s left.
        EXPECT_GT(net->videoSecondsLeft(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, VideoClose,
    ::testing::Values(VideoCase{"BeforeTheSkipButton", 2.0, false, false, ShowResult::Skipped},
                      VideoCase{"SkipMidVideo", 6.0, false, true, ShowResult::Skipped},
                      VideoCase{"CloseAfterTheEnd", 15.5, false, true, ShowResult::Finished},
                      VideoCase{"HeadlessClosesByItself", 5.2, true, true, ShowResult::Skipped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, HeadlessInterstitialClosesByItself) {
    options.headlessCloseSeconds = 3.0f;
    Start(true);
    InterstitialAd ad("i");
    Watch(ad.OnAdClosed, "closed");
    ad.LoadAd(request);
    StepSeconds(1.5);
    ad.Show();
    // 2.9 s is just short of the 3 s limit. The 12 frames after it pass the limit and leave time
    // for the "closed" event, which comes a frame later.
    StepSeconds(2.9);
    EXPECT_NE(net->fullScreen(), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(net->fullScreen(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(AdNetworkTest, TraceHasOneLinePerRequestLoadShowOpenCloseAndHide) {
    options.fillRate = 1.0f;
    Start();
    // The capture starts after the network is made, and the whole list is compared at the end, so
    // an extra line fails the test just as a missing one does.
    LogCapture trace(true);
    MobileAds::Initialize("app-1");
    BannerView banner("unit-b", AdSize::Banner, AdPosition::BottomLeft);
    InterstitialAd inter("unit-i");
    banner.LoadAd(request);
    inter.LoadAd(request);
    StepSeconds(1.5);
    inter.Show();
    Step();
    // No Step follows the close and the hide, yet both lines are expected: the trace is written at
    // the call, not when events are delivered.
    net->PressClose();
    banner.Hide();
    const std::vector<std::string> expected = {
        "[trace] ads: banner sdk initialised, app app-1",
        "[trace] ads: banner request unit unit-b",
        "[trace] ads: interstitial request unit unit-i",
        "[trace] ads: banner loaded unit unit-b",
        "[trace] ads: banner visible at the bottom left, 320x50",
        "[trace] ads: interstitial loaded unit unit-i",
        "[trace] ads: interstitial show unit unit-i",
        "[trace] ads: interstitial open unit unit-i",
        "[trace] ads: interstitial close unit unit-i",
        "[trace] ads: banner hide unit unit-b",
    };
    EXPECT_EQ(LogCapture::Lines(), expected);
}

}  // namespace
}  // namespace qm::test
