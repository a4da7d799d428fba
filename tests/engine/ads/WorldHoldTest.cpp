/*
 * Checks that the world stands still while a full-screen ad is open, that input given to the ad
 * stays hidden from the game, and that both come back after it closes. The fixture puts an ads
 * service and a full-screen button into a headless world and adds a component that counts each
 * kind of progress. Tests open an ad, run frames, then compare those counts or look for clicks and
 * key presses that got through. A last test drives the software mixer alone and shows that a pause
 * keeps a voice's position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixingAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace qm::test {
namespace {

// Everything a game frame moves: per-frame and fixed hooks, a sequence on game time and a
// repeating call. While the world is held none of them may move.
class Ticker : public Component {
public:
    int updates = 0;
    int fixedSteps = 0;
    int calls = 0;
    int sequenceSteps = 0;
    // Latches: once an Update sees Enter or Escape go down it stays true, so a test can look at it
    // after the fact.
    bool keyDownSeen = false;
    void Start() override {
        InvokeRepeating(&Ticker::Ping, 0.5f, 0.5f);
        StartSequence(Count());
    }
    void Update() override {
        ++updates;
        keyDownSeen |= Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Escape);
    }
    void FixedUpdate() override { ++fixedSteps; }
    void Ping() { ++calls; }
    // Counts one step as soon as it starts and another after each 0.25 s wait. It has no end of
    // its own, so a count that stands still means the wait is not running.
    Sequence Count() {
        for (;;) {
            ++sequenceSteps;
            co_await WaitSeconds{0.25f};
        }
    }
};

// The defaulted comparison covers every member, and the double must match exactly, so even one
// frame of game time makes two snapshots differ.
struct Snapshot {
    int updates, fixedSteps, calls, sequenceSteps;
    double time;
    bool operator==(const Snapshot&) const = default;
};

// A world with the interface and the ads service; the default placement is ready, so
// ShowVideo() opens the 15 s house video with its skip button after 5 s.
class WorldHoldTest : public ::testing::Test {
protected:
    WorldHoldTest() {
        // Without jitter and with full fill rates, the tests can wait a fixed time and then assert
        // that an ad is ready.
        AdSimulationOptions o;
        o.latencyJitter = 0.0f;
        o.fillRate = 1.0f;
        o.serviceFillRate = 1.0f;
        // The runtime owns the system; the fixture keeps only a borrowed pointer to it.
        ads = &scene.world.runtime().AddSystem(std::make_unique<AdsSystem>(o, 3, false));
        Canvas* canvas = scene.MakeCanvas();
        GameObject* box = scene.MakeBox("under", canvas->gameObject(), {640, 360}, {1280, 720});
        box->AddComponent<Image>();
        box->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
        // Lets the ticker's Start run, so its repeating call and its sequence are under way before
        // a test begins.
        Frames(2);
    }
    void Frames(int n) { scene.world.Frames(n); }
    // Runs a second of frames between Initialize and Show, so game counters move here; take a
    // snapshot only after this call.
    void ShowVideo() {
        Advertisement::Initialize("game", true);
        scene.world.Seconds(1.0);
        ASSERT_TRUE(Advertisement::IsReady(AdNetwork::defaultPlacement));
        Advertisement::Show(AdNetwork::defaultPlacement);
        ASSERT_NE(ads->network().fullScreen(), nullptr);
    }
    // Holds the key for one frame and gives the release a frame of its own. Two frames have
    // therefore passed when it returns, the second of them after a close that the key caused.
    void Press(Key key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    Snapshot Now() const {
        return {ticker->updates, ticker->fixedSteps, ticker->calls, ticker->sequenceSteps,
                Time::timeAsDouble()};
    }
    bool Open() { return ads->network().fullScreen() != nullptr; }

    UiTestScene scene;
    AdsSystem* ads = nullptr;
    Ticker* ticker = nullptr;
    int gameClicks = 0;
};

TEST_F(WorldHoldTest, TheWorldStandsStillUnderAVideoAndGoesOnWhereItWas) {
    ShowVideo();
    const Snapshot before = Now();
    EXPECT_GT(before.sequenceSteps, 0);
    const float left = ads->network().videoSecondsLeft();
    Frames(180);  // 3 s of real time
    EXPECT_TRUE(scene.world.runtime().worldHeld());
    EXPECT_EQ(Now(), before) << "no hook, step, call, sequence or game time moved";
    EXPECT_NEAR(ads->network().videoSecondsLeft(), left - 3.0f, 0.05f) << "the ad counts down on real time";

    // With the 3 s above this makes 16 s, past the end of the 15 s video.
    scene.world.Seconds(13.0);  // the video has ended
    ASSERT_TRUE(Open());
    Press(Key::Escape);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(scene.world.runtime().worldHeld());
    Frames(30);
    const Snapshot after = Now();
    // Thirty frames are 0.5 s. The 0.02 s tolerance has room for one more frame of about 0.017 s,
    // since Press runs a frame after the one that takes the key.
    EXPECT_NEAR(after.time - before.time, 30.0 / 60.0, 0.02) << "game time resumes from where it stood";
    EXPECT_GT(after.updates, before.updates);
    EXPECT_GT(after.fixedSteps, before.fixedSteps);
    EXPECT_FALSE(ticker->keyDownSeen) << "the key that closed the ad never reached the game";
}

TEST_F(WorldHoldTest, NoKeyOrPointerReachesTheGameUnderAnOpenAd) {
    ShowVideo();
    // Tries a key, a tap through the scene helper and a pointer through Input. It all takes a few
    // frames, far short of the 5 s after which the skip button shows.
    Input::InjectKey(Key::Enter, true);
    Frames(1);
    scene.Tap({640, 360});
    Input::InjectPointer(0, PointerPhase::Down, {300, 300});
    Input::InjectPointer(0, PointerPhase::Up, {300, 300});
    Frames(2);
    Input::InjectKey(Key::Enter, false);
    Frames(1);
    EXPECT_TRUE(Open()) << "a video cannot be closed before its skip button shows";
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(ticker->keyDownSeen);

    // A key held down over the ad and let go after it closed is never seen by the game either.
    scene.world.Seconds(5.0);
    // Space stays down past the close: neither the held state nor the later release may show,
    // because the game never saw the key go down.
    Input::InjectKey(Key::Space, true);
    Frames(1);
    EXPECT_FALSE(Open()) << "Space skipped the video";
    Frames(5);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Input::InjectKey(Key::Space, false);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    Press(Key::Enter);
    EXPECT_TRUE(ticker->keyDownSeen) << "a fresh press after the ad is the game's again";
}

// One way to close the ad: padButton selects the gamepad path when it is 0 or more, and key is
// then Key::None.
struct CloseCase {
    const char* name;
    Key key;
    int padButton;  // -1: a key
};

class CloseKeys : public WorldHoldTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseKeys, CloseAnInterstitialAsItsButtonDoes) {
    InterstitialAd ad("unit");
    int closed = 0;
    ad.OnAdClosed += [&](const void*, const AdEventArgs&) { ++closed; };
    ad.LoadAd(AdRequest::Builder().Build());
    scene.world.Seconds(1.2);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // The ad must already be open for a while before the key goes down, as a key that was down at
    // opening does not close it.
    Frames(2);
    ASSERT_TRUE(Open());
    const CloseCase c = GetParam();
    if (c.padButton < 0) {
        Input::InjectKey(c.key, true);
    } else {
        Input::InjectGamepadButton(static_cast<GamepadButton>(c.padButton), true);
    }
    Frames(1);
    EXPECT_FALSE(Open());
    // The ad is gone in the frame of the press, but its close event arrives one frame later.
    Frames(1);
    EXPECT_EQ(closed, 1) << "the same close event as a click";
    if (c.padButton < 0)
        Input::InjectKey(c.key, false);
    else
        Input::InjectGamepadButton(static_cast<GamepadButton>(c.padButton), false);
    // Gives the release time to arrive too, so a click or key set off by letting go would also be
    // caught.
    Frames(2);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_FALSE(ticker->keyDownSeen);
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKeys,
                         ::testing::Values(CloseCase{"Escape", Key::Escape, -1},
                                           CloseCase{"Enter", Key::Enter, -1},
                                           CloseCase{"Space", Key::Space, -1},
                                           CloseCase{"PadA", Key::None, static_cast<int>(GamepadButton::A)},
                                           CloseCase{"PadB", Key::None, static_cast<int>(GamepadButton::B)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a press that begins while the ad is open counts. Enter is held for three frames and then
// released without effect; the second, fresh press closes the ad.
TEST_F(WorldHoldTest, AKeyHeldWhenTheAdOpensDoesNotCloseIt) {
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest::Builder().Build());
    scene.world.Seconds(1.2);
    // Enter goes down in the very frame the game opens the ad (a button that shows one).
    Input::InjectKey(Key::Enter, true);
    ad.Show();
    Frames(3);
    EXPECT_TRUE(Open());
    Input::InjectKey(Key::Enter, false);
    Frames(1);
    EXPECT_TRUE(Open());
    Press(Key::Enter);
    EXPECT_FALSE(Open());
}

// The press starts on the button before the ad and is released at the same point after it. That
// would normally be a click, so a count of zero shows that the hold cancelled the press.
TEST_F(WorldHoldTest, AHeldPointerOnTheInterfaceEndsWithoutAClickWhenTheWorldStops) {
    scene.ui->HandlePointer({0, PointerPhase::Down, {640, 360}, {}});
    ShowVideo();
    Frames(2);
    scene.world.Seconds(16.0);
    Press(Key::Escape);
    ASSERT_FALSE(Open());
    scene.ui->HandlePointer({0, PointerPhase::Up, {640, 360}, {}});
    EXPECT_EQ(gameClicks, 0);
}

TEST(MixerPause, APausedMixerIsSilentAndEveryVoiceKeepsItsPlace) {
    // One second of a constant level: how many 1000-frame blocks it sounds in tells its length.
    auto clip = AudioClip::FromSamples(std::vector<float>(48000, 0.5f));
    MixingAudioBackend mixer;
    VoiceCommand start;
    start.kind = VoiceCommand::Kind::Start;
    start.id = 1;
    start.clip = clip;
    start.params.gainLeft = start.params.gainRight = 1.0f;
    mixer.Submit({start});
    std::vector<float> out(2 * 1000);
    auto sounding = [&] {
        mixer.Mix(out.data(), 1000);
        // Left sample of the block's last frame (999 * 2), so each block is judged by the level at
        // its end.
        return out[1998] > 0.0f;
    };
    int heard = 0;
    for (int i = 0; i < 10; ++i) heard += sounding() ? 1 : 0;
    EXPECT_EQ(heard, 10);
    mixer.SetPaused(true);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(sounding()) << "block " << i;
    mixer.SetPaused(false);
    // 38 000 frames were left before the pause: still 38 blocks after it.
    for (int i = 0; i < 60; ++i) heard += sounding() ? 1 : 0;
    // 10 blocks before the pause and 38 after it make 48, the whole clip. Had the voice run on
    // through the 100 silent blocks, the count would have stayed at 10.
    EXPECT_EQ(heard, 48);
}

}  // namespace
}  // namespace qm::test
