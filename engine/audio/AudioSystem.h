#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/EngineSystem.h"

namespace qm {

class AudioSource;
class Transform;

// Runs in the Render stage by the frame's unscaled time (audio plays in real time, also while
// the game's time scale is 0; headless runs use the fixed frame time). Each frame it sends the
// backend one command per voice: Start for voices played since the last frame, Stop for those
// stopped, Update with each live voice's gains; then it drops the voices the backend reports
// ended. A voice's gains: source volume x one-shot scale x listener volume, and for world
// sources (spatial blend above 0) distance attenuation, equal-power panning from the listener's
// view and occlusion: every few frames a ray or two from the listener to the source through the
// physics world; where walls stand between, the source is quieter and low-passed.
class AudioSystem : public EngineSystem {
public:
    static constexpr int kOcclusionPeriod = 4;        // frames between a source's occlusion rays
    static constexpr float kOccludedGain = 0.4f;      // -8 dB behind a wall
    static constexpr float kOccludedCutoff = 900.0f;  // Hz, the low-pass behind a wall
    static constexpr float kMaxPan = 0.8f;            // a source hard to one side still reaches the other ear

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    static AudioSystem* Current();

    void Render() override;
    // The game's sound pauses with a held world (a full-screen ad) and goes on where it was:
    // held frames skip Render, so no voice moves on, and the device goes quiet meanwhile.
    void OnWorldHold(bool held) override { out->SetPaused(held); }
    // Moves playback on by seconds and talks to the backend (Render calls it; tests step it).
    void Advance(float seconds);

    AudioBackend& backend() { return *out; }
    int64_t framesAdvanced() const { return totalFrames; }

    // Engine side: sources with voices register while they play.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void NoteStopped(uint32_t voiceId);
    static uint32_t NewVoiceId();

private:
    VoiceParams ParamsFor(AudioSource& s, float listener, const glm::vec3& ear, Transform* view,
                          float seconds, size_t index);
    void UpdateOcclusion(AudioSource& s, const glm::vec3& ear, Transform* view, float seconds, size_t index);

    std::unique_ptr<AudioBackend> out;
    double carry = 0.0;  // fraction of a sample frame not yet advanced
    int64_t frameCounter = 0;
    // Reused every frame so steady play allocates nothing.
    std::vector<VoiceCommand> commands;
    std::vector<uint32_t> ended;
    std::vector<AudioSource*> advancing;
    int64_t totalFrames = 0;
};

}  // namespace qm
