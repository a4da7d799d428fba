#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"

namespace qm {

class AudioClip;
class Transform;
struct VoiceCommand;
struct VoiceParams;

// A float that always reads within 0..1: assignment clamps, and a raw value written by the
// scene loader through raw() is clamped when read.
class UnitFloat {
public:
    UnitFloat(float v = 1.0f) { *this = v; }
    UnitFloat& operator=(float v) {
        value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        if (v != v) value = 0.0f;  // NaN
        return *this;
    }
    operator float() const { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    float& raw() { return value; }

private:
    float value = 1.0f;
};

// Plays clips at its object's position. One main voice (Play: restarts it with the current
// clip) and any number of one-shot voices over it (PlayOneShot). Each Play and PlayOneShot starts
// exactly one voice in the audio backend, which plays it to its end and reports the end back:
// isPlaying() is true until then, or until Stop. Playback runs in real time (the silent backend
// of headless runs keeps the frame's unscaled time), so isPlaying() means the same with and
// without a sound device.
//
// Choices, as engines of this kind make them:
// - Stop() stops the main voice AND the one-shots.
// - Assigning a different clip while the main voice plays stops the main voice (seen at the
//   next isPlaying()/time() or the next mix); one-shots keep playing.
// - Disabling the component, deactivating or destroying its object stops everything.
// - Play on a component that is not active and enabled does nothing.
// - playOnAwake plays the clip each time the component becomes active and enabled.
// Main thread only.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    UnitFloat volume = 1.0f;  // 0..1, clamped on assignment
    bool loop = false;
    bool playOnAwake = true;
    // 0 = 2D: interface sounds and music, heard the same in both ears wherever they are.
    // 1 = 3D, a sound of the world: inverse-distance attenuation from the listener (gain 1 within
    // minDistance, minDistance / distance beyond it, no further drop past maxDistance), panned
    // from the listener's view, and muffled when walls stand between. Values between blend the two.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    // Main voice or any one-shot still sounding.
    bool isPlaying() const;
    // Seconds into the main voice's clip (0 when it is not playing).
    float time() const;

    // Gain factor for a listener at the given distance (spatial blend and rolloff), 0..1.
    float DistanceGain(float distance) const;

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

    // Engine side (audio system).
    struct Voice {
        uint32_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        int64_t position = 0;  // frames played, as the game's clock has it (for time())
        bool loop = false;
        bool started = false;  // its Start has gone to the backend
        float volumeScale = 1.0f;
    };
    const std::optional<Voice>& mainVoice() const { return main; }
    const std::vector<Voice>& oneShotVoices() const { return oneShots; }
    // One command per voice: Start for a new one, Update for the others, at the given gains
    // (the one-shot scale applied here).
    void CollectCommands(std::vector<VoiceCommand>& out, const VoiceParams& params);
    // Moves the voices' clock on by frames (time() reads it; ends come from the backend).
    void AdvanceVoices(int64_t frames);
    // Drops the voices that the backend reports ended.
    void EndVoices(const std::vector<uint32_t>& ended);
    // Walls between the listener and this source, 0..1, smoothed (the audio system's).
    float occlusion = 0.0f;
    float occlusionTarget = 0.0f;
    bool occlusionKnown = false;  // cleared when the source begins to sound after silence

private:
    void DropMainIfClipChanged() const;
    void EndVoice(const Voice& v) const;
    mutable std::optional<Voice> main;
    std::vector<Voice> oneShots;
    bool registered = false;
};

// The ear of the world and the global volume. A component on the object whose position
// spatial sources measure distance from (usually the main camera); without an enabled one, the
// object tagged "MainCamera", else the world origin.
class AudioListener : public Component {
public:
    // Global listener volume, 0..1, multiplies everything that plays (0 = silence; the game
    // mutes while an interstitial ad is open). Not persisted.
    static float volume();
    static void SetVolume(float v);

    static glm::vec3 ListenerPosition();
    // Whose view places world sources: the enabled listener's transform, else the main camera's;
    // null when there is neither (sources then sound straight ahead).
    static Transform* ListenerTransform();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qm
