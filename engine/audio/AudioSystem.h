#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/EngineSystem.h"

namespace qm {

class AudioSource;

// Advances playback in the Render stage by the frame's unscaled time (audio plays in real time,
// also while the game's time scale is 0; headless runs use the fixed frame time), computes each
// voice's gain (source volume x one-shot scale x distance x listener volume) and hands the
// voices to the backend.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    static AudioSystem* Current();

    void Render() override;
    // The game's sound pauses with a held world (a full-screen ad) and goes on where it was:
    // held frames skip Render, so no voice moves on, and the mixer goes quiet meanwhile.
    void OnWorldHold(bool held) override { out->SetPaused(held); }
    // Moves playback on by seconds and submits to the backend (Render calls it; tests step it).
    void Advance(float seconds);

    AudioBackend& backend() { return *out; }
    int64_t framesAdvanced() const { return totalFrames; }

    // Engine side: sources with voices register while they play.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void NoteStopped(uint32_t voiceId);
    static uint32_t NewVoiceId();

private:
    std::unique_ptr<AudioBackend> out;
    double carry = 0.0;  // fraction of a sample frame not yet advanced
    // Reused every frame so steady play allocates nothing.
    std::vector<MixVoice> voices;
    std::vector<uint32_t> stopped;
    std::vector<AudioSource*> advancing;
    int64_t totalFrames = 0;
};

}  // namespace qm
