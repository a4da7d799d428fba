/*
 * Checks audio from the game-side source down to the device. Most tests run a headless runtime at
 * 1/60 s per frame over a silent backend, where a voice's end follows from the frames run. The
 * mixer tests swap in the software mixer and pull blocks from it by hand, so a frame must first
 * pass the source's state on before a render can hear it. The rest cover volume clamping, distance
 * gain, WAV reading and writing, and the SDL device with its fallback. The listener volume is
 * shared by all of them, so tests that change it put it back to 1.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace qm {
namespace {

constexpr int kFramesPerTick = AudioClip::kSampleRate / 60;  // 800 sample frames per 1/60 s frame

// Used where only the length matters; 48000 sample frames last one second.
std::shared_ptr<AudioClip> Silence(int64_t frames) {
    return AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(frames), 0.0f));
}

// Looks at both channels at once. An empty buffer gives 0, the same as silence, so check the size
// first where the samples come from a file.
float Peak(const std::vector<float>& buf) {
    float p = 0.0f;
    for (float v : buf) p = std::max(p, std::fabs(v));
    return p;
}

// A headless runtime (fixed 1/60 s frames) with an audio system over the given backend.
class AudioTest : public ::testing::Test {
protected:
    // The listener volume outlives the runtime, so it is set to 1 before each test and again in
    // the destructor. The backend is a parameter so that a derived fixture can supply another one.
    explicit AudioTest(std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>()) {
        AudioListener::SetVolume(1.0f);
        rt = std::make_unique<Runtime>(RuntimeOptions{});
        audio = &rt->AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        obj = GameObject::Create("speaker");
        src = obj->AddComponent<AudioSource>();
    }
    ~AudioTest() override {
        // Destroys the system that audio points at, so the borrowed pointers must not be used past
        // this line.
        rt.reset();
        AudioListener::SetVolume(1.0f);
    }
    std::unique_ptr<Runtime> rt;
    AudioSystem* audio = nullptr;
    GameObject* obj = nullptr;
    AudioSource* src = nullptr;
};

// The expected count is the length divided by 800, rounded up: 24000 gives 30, 24001 gives 31, and
// a single sample still takes one whole frame.
struct LengthCase {
    int64_t sampleFrames;
    int framesPlaying;  // loop frames in which isPlaying stays true after Play
};
class PlayLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayLength, IsPlayingExactlyWhileTheClipSounds) {
    src->clip = Silence(GetParam().sampleFrames);
    src->Play();
    int playing = 0;
    // The cap of 200 frames makes a voice that never ends fail the test instead of hanging it.
    for (int i = 0; i < 200 && src->isPlaying(); ++i) {
        ++playing;
        rt->RunFrames(1);
    }
    EXPECT_EQ(playing, GetParam().framesPlaying);
    EXPECT_FALSE(src->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Lengths, PlayLength,
                         ::testing::Values(LengthCase{48000 / 2, 30},                // 0.5 s
                                           LengthCase{kFramesPerTick, 1},            // one frame
                                           LengthCase{kFramesPerTick * 30 + 1, 31},  // a sample more
                                           LengthCase{1, 1}));

TEST_F(AudioTest, PlaybackRunsInRealTimeWhileTheGameIsPaused) {
    src->clip = Silence(48000 / 2);
    src->Play();
    // Playback must not use scaled game time: after 29 frames the position is 29/60 s, and the
    // 30th frame ends the half-second clip.
    Time::SetTimeScale(0.0f);
    rt->RunFrames(29);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 29.0f / 60.0f, 1e-4f);
    rt->RunFrames(1);
    EXPECT_FALSE(src->isPlaying());
    // The scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, OneShotPlaysOverTheMainVoiceAndStopEndsBoth) {
    auto longClip = Silence(48000 * 2);
    auto shortClip = Silence(48000 / 4);  // 15 frames
    src->PlayOneShot(shortClip, 0.5f);
    EXPECT_TRUE(src->isPlaying()) << "a one-shot alone counts as playing";
    rt->RunFrames(15);
    EXPECT_FALSE(src->isPlaying());

    src->clip = longClip;
    src->Play();
    // Each one-shot gets a voice of its own, so the second does not cut off the first.
    src->PlayOneShot(shortClip);
    src->PlayOneShot(shortClip);
    EXPECT_EQ(src->oneShotVoices().size(), 2u);
    rt->RunFrames(15);
    EXPECT_TRUE(src->oneShotVoices().empty());
    EXPECT_TRUE(src->isPlaying()) << "the main voice is not touched by one-shots";
    src->PlayOneShot(shortClip);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->oneShotVoices().empty());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioTest, PlayRestartsTheMainVoice) {
    src->clip = Silence(48000);
    src->Play();
    rt->RunFrames(30);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);
    src->Play();
    EXPECT_EQ(src->time(), 0.0f);
    // Counted from the restart this is one frame short of the clip's 60. Without a restart the
    // clip would have ended after 30 of them.
    rt->RunFrames(59);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsTime) {
    src->clip = Silence(48000 / 2);
    src->loop = true;
    src->Play();
    // 75 frames are 1.25 s: two full passes of the 0.5 s clip and 0.25 s of a third.
    rt->RunFrames(75);  // 1.25 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f);
    src->loop = false;  // finishes the current pass
    // 15 frames of the third pass are left when looping is turned off, so after 14 it still sounds
    // and within the next 20 it ends.
    rt->RunFrames(14);
    EXPECT_TRUE(src->isPlaying());
    rt->RunFrames(20);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, AssigningAnotherClipStopsTheMainVoice) {
    auto music = Silence(48000 * 10);
    auto chase = Silence(48000 * 10);
    src->clip = music;
    src->Play();
    rt->RunFrames(10);
    src->clip = music;  // the same clip: undisturbed
    EXPECT_TRUE(src->isPlaying());
    // Assigning the clip does more than store it: a different clip ends the main voice and does
    // not start by itself, so Play has to follow.
    src->clip = chase;
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(src->mainVoice()->clip, chase);
}

TEST_F(AudioTest, DeactivationDisableAndDestructionStopTheSource) {
    src->clip = Silence(48000);
    src->Play();
    obj->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "an inactive source does not play";
    obj->SetActive(true);  // playOnAwake (default on) plays it again on enable
    EXPECT_TRUE(src->isPlaying());
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->SetEnabled(true);
    // With playOnAwake off, enabling the source again leaves it silent; before, the same step
    // would have started it.
    src->playOnAwake = false;
    src->SetEnabled(false);
    src->SetEnabled(true);
    EXPECT_FALSE(src->isPlaying());
    // The source has to be playing when it is destroyed, so that the system holds a voice whose
    // owner goes away.
    src->Play();
    GameObject::Destroy(obj);
    rt->RunFrames(1);  // gone at the end of the frame; the system must not touch it afterwards
    rt->RunFrames(2);
}

// NaN needs its own case because it compares false with every number, so a clamp made of plain
// comparisons could let it through; here it has to become 0.
TEST(AudioVolume, ClampedToUnitRange) {
    struct Case {
        float in, out;
    };
    for (Case c :
         {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 0.0f}, Case{1.0f, 1.0f}}) {
        UnitFloat v;
        v = c.in;
        EXPECT_EQ(static_cast<float>(v), c.out) << c.in;
        UnitFloat raw;
        // Writes past the clamp in the assignment, so the value has to be limited when it is read:
        // a stored 2.0 reads as 1.0.
        raw.raw() = c.in;  // as the scene loader writes it
        if (!std::isnan(c.in)) {
            EXPECT_EQ(static_cast<float>(raw), c.out) << c.in;
        }
        AudioListener::SetVolume(c.in);
        EXPECT_EQ(AudioListener::volume(), c.out) << c.in;
    }
    AudioListener::SetVolume(1.0f);
}

TEST(AudioDistance, GainFallsMonotonicallyWithDistanceAndFollowsTheBlend) {
    Runtime rt(RuntimeOptions{});
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->minDistance = 2.0f;
    s->maxDistance = 50.0f;
    s->spatialBlend = 1.0f;
    EXPECT_FLOAT_EQ(s->DistanceGain(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(s->DistanceGain(2.0f), 1.0f);
    // Beyond minDistance the gain is minDistance / distance: 2/4 is 0.5, and 2/50 is the 0.04 at
    // which it stops falling.
    EXPECT_FLOAT_EQ(s->DistanceGain(4.0f), 0.5f);
    EXPECT_FLOAT_EQ(s->DistanceGain(50.0f), 0.04f);
    EXPECT_FLOAT_EQ(s->DistanceGain(500.0f), 0.04f) << "no further drop past maxDistance";
    // Starts above any possible gain so that the first comparison holds. The steps run from 0 to
    // 80 and so cross both minDistance and maxDistance.
    float last = 2.0f;
    for (float d = 0.0f; d < 80.0f; d += 0.25f) {
        float g = s->DistanceGain(d);
        EXPECT_LE(g, last) << d;
        EXPECT_GT(g, 0.0f);
        last = g;
    }
    s->spatialBlend = 0.0f;
    EXPECT_FLOAT_EQ(s->DistanceGain(40.0f), 1.0f);
    s->spatialBlend = 0.5f;
    // Halfway between the flat gain 1 and the distance gain 0.5.
    EXPECT_FLOAT_EQ(s->DistanceGain(4.0f), 0.75f);
}

// The software mixer behind the SDL backend, rendered into a buffer. Levels are heard through
// the master bus's headroom, kMasterGain.
constexpr float kBus = MixingAudioBackend::kMasterGain;

class MixTest : public AudioTest {
protected:
    MixTest() : AudioTest(std::make_unique<MixingAudioBackend>()) {
        // The cast holds because the constructor has just handed over this very type.
        mixer = static_cast<MixingAudioBackend*>(&audio->backend());
    }
    // Output is interleaved stereo, two floats per frame. Each call moves the mixer on, so the
    // next one hears the audio that follows.
    std::vector<float> Render(int frames) {
        std::vector<float> buf(static_cast<size_t>(frames) * 2);
        mixer->Mix(buf.data(), frames);
        return buf;
    }
    // Runs a frame and lets the mixer's ramps settle, so the next Render hears the new levels.
    void FrameAndSettle() {
        // The frame must come first: it passes the new levels to the mixer, and the render after
        // it, twice the ramp length, is thrown away so that no measurement falls inside a ramp.
        rt->RunFrames(1);
        Render(MixingAudioBackend::kRampFrames * 2);
    }
    MixingAudioBackend* mixer = nullptr;
};

TEST_F(MixTest, ListenerVolumeZeroSilencesTheMix) {
    src->clip = AudioClip::Tone(440.0f, 2.0f, 0.8f);
    src->Play();
    FrameAndSettle();
    EXPECT_NEAR(Peak(Render(1024)), 0.8f * kBus, 0.01f);
    AudioListener::SetVolume(0.0f);
    FrameAndSettle();
    // Exactly zero is expected, not merely quiet: the settling render has already used up the
    // fade.
    EXPECT_EQ(Peak(Render(2048)), 0.0f);
    AudioListener::SetVolume(0.5f);
    FrameAndSettle();
    EXPECT_NEAR(Peak(Render(1024)), 0.4f * kBus, 0.01f);
}

TEST_F(MixTest, SourceVolumeOneShotScaleAndDistanceMultiply) {
    src->clip = AudioClip::Tone(300.0f, 1.0f, 0.5f);
    src->volume = 0.5f;
    src->Play();
    FrameAndSettle();
    // Tone level 0.5 times source volume 0.5.
    EXPECT_NEAR(Peak(Render(1024)), 0.25f * kBus, 0.005f);

    src->Stop();
    // Back to full volume, so that distance alone accounts for the drop from 0.5 to 0.05.
    src->volume = 1.0f;
    src->spatialBlend = 1.0f;
    src->minDistance = 1.0f;
    obj->transform().SetPosition({0, 0, 10});  // listener at the origin, straight ahead: gain 1/10
    src->Play();
    FrameAndSettle();
    EXPECT_NEAR(Peak(Render(1024)), 0.05f * kBus, 0.002f);

    auto* ear = GameObject::Create("ear");
    // Until now hearing was from the origin; with this component it moves to the object, which
    // leaves 2 between it and the source at 10.
    ear->AddComponent<AudioListener>();
    ear->transform().SetPosition({0, 0, 8});  // now 2 away: gain 1/2
    FrameAndSettle();
    EXPECT_NEAR(Peak(Render(1024)), 0.25f * kBus, 0.005f);

    src->Stop();
    // Takes distance out again, so the one-shot is heard at 0.5 * 0.3 = 0.15.
    src->spatialBlend = 0.0f;
    src->PlayOneShot(AudioClip::Tone(300.0f, 1.0f, 0.5f), 0.3f);
    FrameAndSettle();
    EXPECT_NEAR(Peak(Render(1024)), 0.15f * kBus, 0.005f);
}

// Stop fades out within a ramp and leaves; a voice that plays out is reported ended by the
// mixer, and only then does the game see it stop playing, however late the main thread asks.
TEST_F(MixTest, StopFadesAtOnceAndTheMixerEndsAPlayedVoice) {
    src->clip = AudioClip::Tone(500.0f, 1.0f, 0.5f);
    src->Play();
    rt->RunFrames(1);
    Render(512);
    EXPECT_EQ(mixer->voicesInMixer(), 1);
    // The game side counts as stopped at once, but the mixer learns of it with the next frame and
    // keeps the voice until its fade is done.
    src->Stop();
    rt->RunFrames(1);
    EXPECT_FALSE(src->isPlaying());
    Render(MixingAudioBackend::kRampFrames * 2);
    EXPECT_EQ(mixer->voicesInMixer(), 0);
    EXPECT_EQ(Peak(Render(512)), 0.0f);

    // A 1-frame clip: the game's clock has passed its end, but it plays until the mixer says so.
    src->clip = AudioClip::Tone(500.0f, 1.0f / 60.0f, 0.5f);
    src->Play();
    rt->RunFrames(1);
    EXPECT_TRUE(src->isPlaying()) << "not heard yet";
    // The clip has 800 sample frames, so two renders of 400 use it up and the third finds nothing.
    EXPECT_GT(Peak(Render(400)), 0.4f * kBus);
    EXPECT_GT(Peak(Render(400)), 0.4f * kBus);
    EXPECT_EQ(Peak(Render(400)), 0.0f);
    EXPECT_EQ(mixer->voicesInMixer(), 0);
    // The mixer's report reaches the source only when a frame runs, so the state changes here and
    // not during the render.
    rt->RunFrames(1);
    EXPECT_FALSE(src->isPlaying()) << "the mixer reported its end";
    rt->RunFrames(5);
    EXPECT_EQ(Peak(Render(2048)), 0.0f) << "and it never starts again";
}

TEST_F(MixTest, StereoClipKeepsItsChannelsAndTheSumStaysBelowFullScale) {
    std::vector<float> lr;
    for (int i = 0; i < 4800; ++i) {
        lr.push_back(0.9f);
        lr.push_back(-0.2f);
    }
    // The 9600 floats are 4800 left and right pairs, which is 0.1 s.
    auto stereo = AudioClip::FromSamples(lr, 2);
    EXPECT_EQ(stereo->frames(), 4800);
    EXPECT_FLOAT_EQ(stereo->length(), 0.1f);
    src->PlayOneShot(stereo);
    src->PlayOneShot(stereo);
    FrameAndSettle();
    auto buf = Render(16);
    EXPECT_LE(buf[0], MixingAudioBackend::kCeiling) << "0.9 + 0.9 through the bus and the limiter";
    EXPECT_GT(buf[0], MixingAudioBackend::kCeiling - 0.01f);
    // Two voices sum to 1.8 left and -0.4 right before the bus. The limiter must scale both by one
    // factor, so right stays at -0.4/1.8 of left: 0.9 on the left would go with -0.2 on the right.
    EXPECT_NEAR(buf[1], -0.4f * kBus * buf[0] / (1.8f * kBus), 0.001f) << "the same limiting on both sides";
}

// ---- WAV files ----

std::vector<uint8_t> WavBytes(int format, int channels, int rate, int bits,
                              const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // Shifts the value out lowest byte first, the order WAV uses, whatever the byte order of the
    // machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(static_cast<uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("LIST");  // an unrelated chunk before fmt, as many tools write
    put32(3);
    // The size field says 3 but 4 bytes follow, since RIFF chunks are padded to an even length. A
    // reader that skips only 3 would miss the next chunk by one byte.
    out.insert(out.end(), {1, 2, 3, 0});  // odd length + pad byte
    tag("fmt ");
    put32(16);
    put16(static_cast<uint16_t>(format));
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo with 32 bits gives 384000 and 8.
    put32(static_cast<uint32_t>(rate * channels * bits / 8));
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(static_cast<uint16_t>(bits));
    tag("data");
    put32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioWav, SixteenBitRoundTrip) {
    auto tone = AudioClip::Tone(1000.0f, 0.05f, 0.7f);
    auto bytes = AudioClip::EncodeWav16(*tone);
    auto back = AudioClip::DecodeWav(bytes.data(), bytes.size(), "tone");
    ASSERT_EQ(back->frames(), tone->frames());
    EXPECT_EQ(back->channels, 1);
    // One 16-bit step is about 1/32768, so the tolerance allows roughly two steps of rounding.
    for (size_t i = 0; i < tone->samples.size(); ++i)
        ASSERT_NEAR(back->samples[i], tone->samples[i], 1.0f / 16000.0f);
}

TEST(AudioWav, FloatStereoAndResampling) {
    std::vector<float> f = {0.5f,   -0.5f, 0.25f,
                            -0.25f, 2.0f,  -2.0f};  // three stereo frames, last out of range
    std::vector<uint8_t> data(f.size() * 4);
    std::memcpy(data.data(), f.data(), data.size());
    // Both temporary files live until the whole expression ends, so the pointer stays valid during
    // decoding, and equal arguments make the size match. Format 3 marks float samples, format 1
    // integer ones.
    auto clip =
        AudioClip::DecodeWav(WavBytes(3, 2, 48000, 32, data).data(), WavBytes(3, 2, 48000, 32, data).size());
    ASSERT_EQ(clip->channels, 2);
    ASSERT_EQ(clip->frames(), 3);
    EXPECT_FLOAT_EQ(clip->samples[1], -0.5f);
    // Index 4 is the left sample of the third frame, where 2.0 has to be limited to 1.0.
    EXPECT_FLOAT_EQ(clip->samples[4], 1.0f);

    // 24 kHz mono: twice the frames at 48 kHz, same length in seconds.
    std::vector<uint8_t> pcm(2400 * 2, 0);
    auto half =
        AudioClip::DecodeWav(WavBytes(1, 1, 24000, 16, pcm).data(), WavBytes(1, 1, 24000, 16, pcm).size());
    EXPECT_EQ(half->frames(), 4800);
    EXPECT_NEAR(half->length(), 0.1f, 1e-6f);
}

TEST(AudioWav, BadFilesAreReadableErrors) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* mentions;
    };
    std::vector<uint8_t> pcm(8, 0);
    auto truncated = WavBytes(1, 1, 48000, 16, pcm);
    // Cuts off half the samples while the header still announces all 8 bytes.
    truncated.resize(truncated.size() - 4);
    std::vector<Case> cases = {
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "RIFF"},
        {"8-bit", WavBytes(1, 1, 48000, 8, pcm), "unsupported"},
        {"three channels", WavBytes(1, 3, 48000, 16, std::vector<uint8_t>(12, 0)), "channels"},
        {"truncated", truncated, "truncated"},
    };
    for (auto& c : cases) {
        // Each file has to fail with a runtime_error that names both the cause and the file; an
        // exception of another type is not caught here and fails the test.
        try {
            AudioClip::DecodeWav(c.bytes.data(), c.bytes.size(), "bad.wav");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.wav"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AudioClip::LoadWav("/nonexistent/x.wav"), std::runtime_error);
    // Three samples cannot fill whole stereo frames. This is a caller's mistake, not a bad file,
    // hence the other exception type.
    EXPECT_THROW(AudioClip::FromSamples({0.0f, 0.0f, 0.0f}, 2), std::invalid_argument);
}

TEST(AudioWav, LoadedThroughAssetsAndSetFromSceneFields) {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    auto dir = std::filesystem::temp_directory_path() / ("qm-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    auto bytes = AudioClip::EncodeWav16(*AudioClip::Tone(200.0f, 0.25f));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "sounds" / "beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string oldRoot = Assets::Root();
    Assets::SetRoot(dir.string());
    // Clears what earlier loads left behind, so the clip must come from the new root; the loader
    // has to be registered before the first Load.
    Assets::ClearCache();
    AudioClip::RegisterAssetLoader();
    auto clip = Assets::Load<AudioClip>("sounds/beep.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 12000);
    EXPECT_EQ(clip->name, "sounds/beep.wav");
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/beep.wav"), clip) << "cached";

    const ComponentTypeInfo* info = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(info, nullptr);
    // Scenes set these fields by name, so renaming one here without changing the registration
    // breaks the lookup.
    for (const char* f :
         {"clip", "volume", "loop", "playOnAwake", "spatialBlend", "minDistance", "maxDistance"})
        EXPECT_NE(info->FindField(f), nullptr) << f;
    EXPECT_NE(ComponentRegistry::Find("AudioListener"), nullptr);

    // Drops the cached clip before the old root returns, so the same path cannot later yield the
    // temporary file's sound.
    Assets::ClearCache();
    Assets::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

// ---- the SDL device ----

TEST(AudioSdl, DiskDriverWritesTheMixAndListenerZeroWritesSilence) {
    auto dir = std::filesystem::temp_directory_path() / ("qm-disk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto Run = [&](float listener, const std::string& file) {
        // The environment must be set before the backend is constructed, since SDL picks its
        // driver from it when audio starts.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        AudioListener::SetVolume(listener);
        {
            // The inner scope destroys the runtime, and the backend with it, before the file is
            // read, so nothing is still writing to it.
            Runtime rt(RuntimeOptions{});
            auto backend = std::make_unique<SdlAudioBackend>();
            EXPECT_EQ(backend->driverName(), "disk");
            auto& sys = rt.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
            auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
            s->clip = AudioClip::Tone(440.0f, 1.0f, 0.6f);
            s->loop = true;
            s->Play();
            // One manual step hands the voice over without running the frame loop; during the
            // sleep the device then pulls audio by itself, and the loop flag keeps the tone going.
            sys.Advance(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        AudioListener::SetVolume(1.0f);
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(raw.size() / sizeof(float));
        std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
        return samples;
    };
    auto loud = Run(1.0f, (dir / "loud.raw").string());
    auto quiet = Run(0.0f, (dir / "quiet.raw").string());
    std::filesystem::remove_all(dir);
    // Without the size checks an empty file would pass as silence, because its peak is 0 too.
    ASSERT_GT(loud.size(), 1000u) << "the disk driver wrote the mix";
    ASSERT_GT(quiet.size(), 1000u);
    EXPECT_NEAR(Peak(loud), 0.6f * kBus, 0.02f);
    EXPECT_EQ(Peak(quiet), 0.0f);
}

TEST(AudioSdl, UnusableDriverFallsBackToDummy) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<SdlAudioBackend> backend;
    ASSERT_NO_THROW(backend = std::make_unique<SdlAudioBackend>());
    // The name matters only while the backend is constructed; it is removed at once so that later
    // tests do not inherit it.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend->driverName(), "dummy");
    // Releases the SDL backend before the factory makes another one.
    backend.reset();
    EXPECT_EQ(CreateAudioBackend(true)->name(), "silent");
}

}  // namespace
}  // namespace qm
