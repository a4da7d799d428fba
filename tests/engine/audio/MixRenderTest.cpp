// What a player hears: the mixer rendered offline, block by block as the device callback does,
// while the game's frames run on their fixed clock.
#include "engine/audio/OfflineMix.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixingAudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"

namespace qm {
namespace {

constexpr float kRate = AudioClip::kSampleRate;

// One channel of an interleaved stereo stretch, from..to seconds of device time.
std::vector<float> Channel(const std::vector<float>& lr, int channel, float from = 0.0f, float to = 1e9f) {
    auto frames = static_cast<int64_t>(lr.size() / 2);
    auto a = std::clamp<int64_t>(static_cast<int64_t>(from * kRate), 0, frames);
    auto b = std::clamp<int64_t>(static_cast<int64_t>(to * kRate), a, frames);
    std::vector<float> out;
    for (int64_t f = a; f < b; ++f) out.push_back(lr[static_cast<size_t>(f * 2 + channel)]);
    return out;
}
float MixPeak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}
double Energy(const std::vector<float>& s) {
    double e = 0.0;
    for (float v : s) e += static_cast<double>(v) * v;
    return e;
}
double Rms(const std::vector<float>& s) {
    return s.empty() ? 0.0 : std::sqrt(Energy(s) / static_cast<double>(s.size()));
}
double Db(double ratio) {
    return 20.0 * std::log10(std::max(ratio, 1e-12));
}
// Largest change from one sample to the next, over both channels.
float LargestStep(const std::vector<float>& lr) {
    float m = 0.0f;
    for (size_t i = 2; i < lr.size(); ++i) m = std::max(m, std::fabs(lr[i] - lr[i - 2]));
    return m;
}
// A sine whose first sample is amplitude * sin(phase): phase pi/2 starts at its crest.
std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude, float phase = 0.0f) {
    auto n = static_cast<size_t>(seconds * kRate);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = amplitude * std::sin(phase + 2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return AudioClip::FromSamples(std::move(s));
}

// A headless runtime (1/60 s frames) whose audio system feeds a mixer; the device is replayed by
// OfflineMix with the given block size and lead over the game's clock.
class MixRender : public ::testing::Test {
protected:
    void Build(int block = 1024, int64_t lead = 1024, bool physics = false, double speed = 1.0) {
        AudioListener::SetVolume(1.0f);
        rt = std::make_unique<Runtime>(RuntimeOptions{});
        if (physics) rt->AddSystem(std::make_unique<PhysicsWorld>());
        audio = &rt->AddSystem(std::make_unique<AudioSystem>(std::make_unique<MixingAudioBackend>()));
        device = std::make_unique<OfflineMix>(audio->backend(), block, lead, speed);
        ear = GameObject::Create("ear");
        ear->AddComponent<AudioListener>();
        speaker = GameObject::Create("speaker");
        src = speaker->AddComponent<AudioSource>();
        src->playOnAwake = false;
    }
    void TearDown() override {
        device.reset();
        rt.reset();
        AudioListener::SetVolume(1.0f);
    }
    // Runs game frames for the given seconds, the device following.
    void Run(float seconds) {
        auto frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            rt->RunFrames(1);
            device->Follow(audio->framesAdvanced());
        }
    }
    // Device seconds rendered so far.
    float Now() const { return static_cast<float>(device->framesRendered()) / kRate; }
    const std::vector<float>& Out() const { return device->output(); }

    std::unique_ptr<Runtime> rt;
    AudioSystem* audio = nullptr;
    std::unique_ptr<OfflineMix> device;
    GameObject* ear = nullptr;
    GameObject* speaker = nullptr;
    AudioSource* src = nullptr;
};

struct OnceCase {
    const char* what;
    float clipSeconds;
    int block;
    int64_t lead;  // device frames ahead of the game's clock
    double speed;  // device seconds per game second
};
void PrintTo(const OnceCase& c, std::ostream* os) {
    *os << c.what;
}
class OneShotOnce : public MixRender, public ::testing::WithParamInterface<OnceCase> {};

// A played-once clip is heard once: the mix holds its energy once, however far the device runs
// ahead of the game's clock (a buffer, or a frame that ran past its time cap).
TEST_P(OneShotOnce, TheMixHoldsTheClipOnce) {
    const OnceCase& c = GetParam();
    Build(c.block, c.lead, false, c.speed);
    auto clip = Sine(1000.0f, c.clipSeconds, 0.5f);
    Run(0.1f);
    src->PlayOneShot(clip);
    Run(1.0f);
    auto left = Channel(Out(), 0);
    float peak = MixPeak(left);
    ASSERT_GT(peak, 0.05f) << "the clip is heard";
    // Energy over the squared peak: the clip's length in samples over two, whatever the gains.
    double heard = Energy(left) / (static_cast<double>(peak) * peak);
    double once = Energy(clip->samples) / (0.25 * 1.0);
    // Never more than once; a little less is the fade-in of the start.
    EXPECT_LT(heard / once, 1.02) << c.what << ": heard " << heard / once << " times";
    EXPECT_GT(heard / once, 0.8) << c.what << ": heard " << heard / once << " times";
}

INSTANTIATE_TEST_SUITE_P(
    DeviceAhead, OneShotOnce,
    ::testing::Values(OnceCase{"in step", 0.2f, 800, 0, 1.0},
                      OnceCase{"a buffer ahead", 0.2f, 1024, 1024, 1.0},
                      OnceCase{"a long clip, the game's clock 5 % slow", 1.0f, 1024, 1024, 1.05},
                      OnceCase{"short clip, small blocks, 5 % slow", 0.05f, 512, 2048, 1.05},
                      OnceCase{"one frame long, 10 % slow", 1.0f / 60.0f, 1024, 1024, 1.1},
                      OnceCase{"frames of 0.15 s capped at 0.1 s", 0.3f, 1024, 1024, 1.5}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Music near full scale and three loud effects at default volumes: nothing reaches full scale.
TEST_F(MixRender, LoudMomentsStayBelowFullScale) {
    Build();
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = Sine(220.0f, 2.0f, 0.89f);
    music->loop = true;
    music->Play();
    Run(0.2f);
    for (float hz : {300.0f, 450.0f, 610.0f}) src->PlayOneShot(Sine(hz, 0.6f, 0.9f));
    Run(1.0f);
    int atFullScale = 0;
    for (float v : Out()) atFullScale += std::fabs(v) >= 1.0f;
    EXPECT_EQ(atFullScale, 0);
    EXPECT_LT(MixPeak(Out()), 1.0f);
}

// Slider values stay what they say: the heard level of each source follows its volume, so music
// at 0.5 next to effects at 1 sounds half as loud, wherever the master bus sits.
TEST_F(MixRender, VolumesKeepTheirRelativeLevels) {
    Build();
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = Sine(220.0f, 4.0f, 0.5f);
    music->loop = true;
    music->volume = 1.0f;
    music->Play();
    Run(0.5f);
    float full = MixPeak(Channel(Out(), 0, Now() - 0.2f));
    music->volume = 0.5f;
    Run(0.5f);
    float half = MixPeak(Channel(Out(), 0, Now() - 0.2f));
    music->Stop();
    src->volume = 1.0f;
    src->PlayOneShot(Sine(500.0f, 0.5f, 0.5f));
    Run(0.4f);
    float effect = MixPeak(Channel(Out(), 0, Now() - 0.2f));
    EXPECT_NEAR(half / full, 0.5f, 0.01f);
    EXPECT_NEAR(effect / full, 1.0f, 0.01f) << "same clip level, same volume: same loudness";
}

enum class Event { SwitchClip, Stop, Mute, Unmute, VolumeJump, StartOffZero };
struct StepCase {
    const char* what;
    Event event;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.what;
}
class NoClick : public MixRender, public ::testing::WithParamInterface<StepCase> {};

// Switches, stops, the interstitial's mute and volume jumps are ramped: the output never steps
// further from one sample to the next than the music itself moves.
TEST_P(NoClick, NoStepLargerThanTheSignalsOwnSlope) {
    Build();
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    const float amp = 0.8f, normalHz = 233.0f, chaseHz = 311.0f;
    auto normal = Sine(normalHz, 4.0f, amp);
    auto chase = Sine(chaseHz, 4.0f, amp, -1.5707963f);  // starts at its trough, like a cut mid-wave
    music->clip = GetParam().event == Event::StartOffZero ? nullptr : normal;
    music->loop = true;
    if (music->clip) music->Play();
    if (GetParam().event == Event::Unmute) AudioListener::SetVolume(0.0f);
    Run(0.53f);
    switch (GetParam().event) {
        case Event::SwitchClip:
        case Event::StartOffZero:
            music->clip = chase;
            if (!music->isPlaying()) music->Play();
            break;
        case Event::Stop:
            music->Stop();
            break;
        case Event::Mute:
            AudioListener::SetVolume(0.0f);
            break;
        case Event::Unmute:
            AudioListener::SetVolume(1.0f);
            break;
        case Event::VolumeJump:
            music->volume = 0.1f;
            break;
    }
    Run(0.5f);
    // The steepest the clips move on their own, sample to sample.
    const float ownSlope = amp * 2.0f * 3.14159265f * chaseHz / kRate;
    EXPECT_LE(LargestStep(Out()), ownSlope * 1.05f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Switches, NoClick,
                         ::testing::Values(StepCase{"normal to chase", Event::SwitchClip},
                                           StepCase{"stop", Event::Stop}, StepCase{"mute", Event::Mute},
                                           StepCase{"unmute", Event::Unmute},
                                           StepCase{"volume 1 to 0.1", Event::VolumeJump},
                                           StepCase{"a clip starting off zero", Event::StartOffZero}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct PanCase {
    const char* what;
    float listenerYaw;  // degrees about the world's up axis; 0 faces +z, right is +x
    glm::vec3 source;
    float blend;            // the source's spatial blend
    float leftOverRightDb;  // expected: > 0 louder left, < 0 louder right, 0 centred
};
void PrintTo(const PanCase& c, std::ostream* os) {
    *os << c.what;
}
class Panning : public MixRender, public ::testing::WithParamInterface<PanCase> {};

// World sources are placed from the listener's view: a source on the left is louder left.
TEST_P(Panning, SideFollowsTheListenersView) {
    const PanCase& c = GetParam();
    Build();
    ear->transform().SetRotation(glm::angleAxis(glm::radians(c.listenerYaw), glm::vec3(0, 1, 0)));
    speaker->transform().SetPosition(c.source);
    src->spatialBlend = c.blend;
    src->minDistance = 1.0f;
    src->clip = Sine(440.0f, 2.0f, 0.5f);
    src->loop = true;
    src->Play();
    Run(0.5f);
    double diff = Db(Rms(Channel(Out(), 0, 0.2f)) / Rms(Channel(Out(), 1, 0.2f)));
    if (c.leftOverRightDb > 0.0f)
        EXPECT_GT(diff, c.leftOverRightDb) << c.what;
    else if (c.leftOverRightDb < 0.0f)
        EXPECT_LT(diff, c.leftOverRightDb) << c.what;
    else
        EXPECT_NEAR(diff, 0.0, 0.1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Panning,
    ::testing::Values(PanCase{"left", 0.0f, {-4, 0, 0}, 1.0f, 12.0f},
                      PanCase{"right", 0.0f, {4, 0, 0}, 1.0f, -12.0f},
                      PanCase{"ahead", 0.0f, {0, 0, 4}, 1.0f, 0.0f},
                      PanCase{"ahead left", 0.0f, {-3, 0, 3}, 1.0f, 3.0f},
                      PanCase{"turned right, the source ahead is now left", 90.0f, {0, 0, 4}, 1.0f, 12.0f},
                      PanCase{"an interface sound is not placed", 0.0f, {-4, 0, 0}, 0.0f, 0.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A wall between the listener and a world source muffles it: quieter, and the highs more than the
// lows. The source's own collider is no wall, and unplaced sounds pass walls unchanged.
TEST_F(MixRender, WallsMuffleWorldSources) {
    Build(1024, 1024, true);
    ear->transform().SetPosition({0, 1.6f, 0});
    speaker->transform().SetPosition({0, 1.0f, 8});
    auto* body = speaker->AddComponent<BoxCollider>();  // like the enemy's capsule
    body->size = {0.8f, 2.0f, 0.8f};
    body->Refresh();
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({0, 1.5f, 4});
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = {8.0f, 4.0f, 0.2f};
    box->Refresh();
    src->spatialBlend = 1.0f;
    src->minDistance = 1.0f;

    auto Heard = [&](float hz, bool walled, float blend) {
        wall->SetActive(walled);
        src->spatialBlend = blend;
        src->Stop();
        src->clip = Sine(hz, 3.0f, 0.5f);
        src->loop = true;
        src->Play();
        Run(0.6f);
        return Rms(Channel(Out(), 0, Now() - 0.2f));
    };
    double lowOpen = Heard(150.0f, false, 1.0f), highOpen = Heard(4000.0f, false, 1.0f);
    double lowWalled = Heard(150.0f, true, 1.0f), highWalled = Heard(4000.0f, true, 1.0f);
    double flatOpen = Heard(4000.0f, false, 0.0f), flatWalled = Heard(4000.0f, true, 0.0f);
    EXPECT_LT(Db(lowWalled / lowOpen), -3.0) << "quieter behind the wall";
    EXPECT_LT(Db(highWalled / highOpen), Db(lowWalled / lowOpen) - 6.0) << "the highs lose more";
    EXPECT_NEAR(Db(flatWalled / flatOpen), 0.0, 0.1) << "an unplaced source is not occluded";
}

}  // namespace
}  // namespace qm
