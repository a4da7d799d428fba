/*
 * Tests how SoundContr drives one AudioSource with two clips: picking a clip, leaving a running
 * one alone, and starting from zero after a switch or after the clip has ended. Playback moves on
 * when a test calls Play, which advances the audio system directly, so positions can be compared
 * with known times. The settings store and the audio system belong to the world's runtime, and the
 * fixture keeps plain pointers to them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "game/world/SoundContr.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// The music child of the player: its own audio source and the switch between the two clips.
class SoundContrTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = &world.runtime().AddSystem(std::make_unique<SettingsStore>(world.dataDir()));
        Settings::Use(store);
        // Stored before the controller is created, because the volume is taken at creation.
        Settings::SetFloat("Volume", 0.4f);
        audio =
            &world.runtime().AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        music = AudioClip::Tone(220.0f, 2.0f, 0.5f, "music");
        chase = AudioClip::Tone(440.0f, 2.0f, 0.5f, "chase");
        GameObject* o = GameObject::Create("Music");
        source = o->AddComponent<AudioSource>();
        // The source must not start by itself, so that playback in the tests comes from the
        // controller's calls.
        source->playOnAwake = false;
        controller = o->AddComponent<SoundContr>();
        controller->musicClip = music;
        controller->catchClip = chase;
    }
    // The store belongs to the world, which is destroyed after TearDown, so Settings is detached
    // from it first.
    void TearDown() override { Settings::Use(nullptr); }
    // Real-time playback, as the audio system advances it each frame.
    void Play(float seconds) { audio->Advance(seconds); }

    TestWorld world;
    SettingsStore* store = nullptr;
    AudioSystem* audio = nullptr;
    std::shared_ptr<AudioClip> music, chase;
    AudioSource* source = nullptr;
    SoundContr* controller = nullptr;
};

TEST_F(SoundContrTest, TakesItsOwnSourceAtCreationAtTheStoredSoundVolume) {
    GameObject* o = GameObject::Create("Other");
    auto* otherSource = o->AddComponent<AudioSource>();
    auto* c = o->AddComponent<SoundContr>();
    // No frame has run yet, so source and volume were already set while the component was being
    // added.
    EXPECT_EQ(c->musicSource.get(), otherSource);
    EXPECT_FLOAT_EQ(otherSource->volume, 0.4f);
    EXPECT_EQ(controller->musicSource.get(), source);
}

TEST_F(SoundContrTest, CallingTheSelectedClipAgainDoesNotRestartIt) {
    controller->PlayMusicSound();
    Play(0.5f);
    for (int i = 0; i < 10; ++i) controller->PlayMusicSound();
    EXPECT_EQ(source->clip, music);
    // A restart would have put the time back to 0, far outside the tolerance around 0.5.
    EXPECT_NEAR(source->time(), 0.5f, 0.01f);
}

TEST_F(SoundContrTest, SwitchingRestartsTheOtherClipFromItsBeginning) {
    struct Switch {
        bool chaseNext;
        std::shared_ptr<AudioClip>* expected;
    };
    const Switch switches[] = {{false, &music}, {true, &chase}, {false, &music}, {true, &chase}};
    for (const Switch& s : switches) {
        if (s.chaseNext)
            controller->PlayCatchSound();
        else
            controller->PlayMusicSound();
        EXPECT_EQ(source->clip, *s.expected);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.0f, 1e-3f);
        // Moves playback off zero, so that a time of 0 in the next round proves a restart.
        Play(0.7f);
    }
}

TEST_F(SoundContrTest, AnEndedClipStartsAgainAtTheNextCall) {
    source->loop = false;
    controller->PlayCatchSound();
    // Runs past the end of the two-second tone, which stops there because looping is off.
    Play(2.5f);
    EXPECT_FALSE(source->isPlaying());
    controller->PlayCatchSound();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace qm::test
