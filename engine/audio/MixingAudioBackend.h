#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace qm {

// Software mixer. Gain staging: every voice is summed at its own gain (so slider values keep
// their ratios), the sum is scaled by kMasterGain for headroom, and a stereo-linked peak limiter
// holds the bus below kCeiling; at default volumes it rarely acts. Starts, stops, clip switches
// and gain changes are ramped over kRampFrames. Commands reach the voice table at the start of
// the next Mix, so the main thread never waits for a mix to finish.
class MixingAudioBackend : public AudioBackend {
public:
    static constexpr float kMasterGain = 0.5f;  // -6 dB: music and a loud effect together fit
    static constexpr float kCeiling = 0.9f;     // the limiter's threshold, below full scale
    static constexpr int kRampFrames = 192;     // 4 ms at 48 kHz: a full-scale gain change

    MixingAudioBackend();
    std::string name() const override { return "mixer"; }
    void Submit(const std::vector<VoiceCommand>& commands) override;
    void TakeEnded(std::vector<uint32_t>& ended) override;
    bool Mix(float* out, int frames) override;
    void SetPaused(bool paused) override { this->paused.store(paused); }
    int voicesInMixer() const;

private:
    struct Voice {
        uint32_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        int64_t cursor = 0;
        bool loop = false;
        bool stopping = false;
        float gain[2] = {0.0f, 0.0f};  // now; starts silent, so every start fades in
        float target[2] = {0.0f, 0.0f};
        float lowpass = 1.0f;
        float lowpassTarget = 1.0f;
        float filtered[2] = {0.0f, 0.0f};
    };
    void Apply(const VoiceCommand& c);
    // Adds the voice into out; false when it is over (played out, or stopped and faded).
    bool Render(Voice& v, float* out, int frames);
    void Limit(float* out, int frames);

    mutable std::mutex lock;  // guards pending and ended; the table belongs to Mix
    std::vector<VoiceCommand> pending;
    std::vector<VoiceCommand> applying;
    std::vector<uint32_t> ended;
    std::vector<Voice> table;
    int tableSize = 0;      // voicesInMixer, readable from another thread
    float envelope = 0.0f;  // the limiter's peak follower
    std::atomic<bool> paused{false};
};

}  // namespace qm
