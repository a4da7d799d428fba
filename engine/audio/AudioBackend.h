#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class AudioClip;

// How the main thread wants a voice heard now. The mixer glides to new values over a few
// milliseconds, so a jump here is never a jump in the output.
struct VoiceParams {
    float gainLeft = 0.0f;   // everything multiplied: volume, one-shot scale, distance, panning,
    float gainRight = 0.0f;  // occlusion, listener volume
    float lowpass = 1.0f;    // one-pole coefficient, 0..1; 1 passes everything (nothing in the way)
    bool loop = false;
};

// One change to the set of voices. A voice exists in the backend from its Start until its Stop
// or its natural end; Update and Stop of an id the backend does not hold are ignored, so a voice
// can never be heard twice from one Start.
struct VoiceCommand {
    enum class Kind : uint8_t { Start, Update, Stop };
    Kind kind = Kind::Update;
    uint32_t id = 0;
    std::shared_ptr<const AudioClip> clip;  // Start only
    VoiceParams params;                     // Start and Update
};

// Where voices sound. The backend owns a started voice's life: it plays it to its end (or until
// a Stop) and reports the end back; the game only starts and stops. Main thread: Submit, Advance,
// TakeEnded, once per frame in that order. Mix runs on the device's thread (or in a test).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    virtual void Submit(const std::vector<VoiceCommand>& commands) = 0;
    // The game's audio clock moved on by frames. A device keeps its own clock and ignores this;
    // the silent backend plays by it.
    virtual void Advance(int64_t /*frames*/) {}
    // Appends the ids of voices that played to their end since the last call.
    virtual void TakeEnded(std::vector<uint32_t>& ended) = 0;
    // Renders frames of interleaved stereo float into out; false when the backend makes no
    // sound (silent backend), out is then zeroed.
    virtual bool Mix(float* out, int frames) = 0;
    // While paused a device is silent and every voice keeps its place (a held world: the game's
    // sound waits under a full-screen ad). The silent backend needs nothing: it plays only by
    // Advance, which a held frame does not call.
    virtual void SetPaused(bool /*paused*/) {}
};

// Keeps no device and mixes nothing, but plays every voice on the game's clock, so is-playing
// means the same with and without a sound card.
class SilentAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    void Submit(const std::vector<VoiceCommand>& commands) override;
    void Advance(int64_t frames) override;
    void TakeEnded(std::vector<uint32_t>& ended) override;
    bool Mix(float* out, int frames) override;

private:
    struct Voice {
        uint32_t id;
        int64_t length;
        int64_t cursor;
        bool loop;
    };
    std::vector<Voice> table;
    std::vector<uint32_t> done;
};

// The backend for a run: silent for headless runs, the SDL device otherwise.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace qm
