#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qm {

class AudioClip;

// One voice as the main thread wants it heard now.
struct MixVoice {
    uint32_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float gainLeft = 0.0f;  // everything multiplied: volume, one-shot scale, distance, listener
    float gainRight = 0.0f;
};

// Where mixed sound goes. The audio system calls Submit once per frame on the main thread with
// every live voice and the ids stopped since the last call.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    virtual void Submit(const std::vector<MixVoice>& voices, const std::vector<uint32_t>& stopped) = 0;
    // Renders frames of interleaved stereo float into out; false when the backend makes no
    // sound (silent backend), out is then zeroed.
    virtual bool Mix(float* out, int frames) = 0;
    // While paused the output is silent and every voice keeps its place.
    virtual void SetPaused(bool /*paused*/) {}
};

// Software mixer: voices submitted by the main thread, mixed on demand (the SDL callback, or a
// test). A voice new to the mixer starts at its first sample; a voice that leaves the submitted
// list without being stopped plays to its clip's end (so the audible tail is not cut when the
// main thread's clock ends it a few milliseconds early); a stopped one is dropped at once.
// Output is clamped to -1..1. Thread-safe: a mutex guards the voice table.
class MixingAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "mixer"; }
    void Submit(const std::vector<MixVoice>& voices, const std::vector<uint32_t>& stopped) override;
    bool Mix(float* out, int frames) override;
    void SetPaused(bool paused) override;
    int voicesInMixer() const;

private:
    bool paused = false;
    struct Playing {
        MixVoice voice;
        int64_t cursor = 0;
        bool submitted = true;
    };
    mutable std::mutex lock;
    std::vector<Playing> table;
};

// Keeps no device and mixes nothing; playback time is kept by the audio system all the same.
class SilentAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    void Submit(const std::vector<MixVoice>&, const std::vector<uint32_t>&) override {}
    bool Mix(float* out, int frames) override;
};

// SDL audio device, 48 kHz float stereo, whose callback runs the mixer. Honours
// SDL_AUDIODRIVER (e.g. "disk" with SDL_DISKAUDIOFILE=path writes the raw mix to a file). When
// the device cannot be opened (no sound card) it retries with SDL's "dummy" driver, which runs
// the callback in real time with no output. Throws std::runtime_error if both fail.
class SdlAudioBackend : public MixingAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    std::string name() const override { return "sdl:" + driver; }
    const std::string& driverName() const { return driver; }

private:
    uint32_t device = 0;
    std::string driver;
};

// The backend for a run: silent for headless runs; SDL otherwise, silent if SDL audio fails.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace qm
