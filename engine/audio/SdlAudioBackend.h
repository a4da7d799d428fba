#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixingAudioBackend.h"

namespace qm {

// SDL audio device, 48 kHz float stereo, whose callback runs the mixer. Honours SDL_AUDIODRIVER
// (e.g. "disk" with SDL_DISKAUDIOFILE=path writes the raw mix to a file). The device is opened
// on a thread of its own, so start-up never waits on a sound driver: a failed driver costs SDL
// about 100 ms to shut (ALSA's device watcher), and the fallback to SDL's "dummy" driver, which
// runs the callback in real time with no output, happens there too. Until the device is open
// the mix is simply not heard; voices end when the mixer has played them, so nothing is lost.
// Where SDL has no threads (the browser build) the device opens in the constructor.
class SdlAudioBackend : public MixingAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    std::string name() const override { return "sdl:" + driverName(); }
    // Waits for the opening to finish: the driver in use, "" when none could be opened.
    std::string driverName() const;

    // Without any device no callback ever mixes: the voices then live on the game's clock, as
    // with the silent backend, so is-playing still ends.
    void Submit(const std::vector<VoiceCommand>& commands) override;
    void Advance(int64_t frames) override;
    void TakeEnded(std::vector<uint32_t>& ended) override;

private:
    // Whether the opening has finished without a device; logs its outcome once (main thread).
    bool Failed();

    struct Device;
    std::unique_ptr<Device> device;
    SilentAudioBackend clock;  // the voices' lives while there is no device
    std::vector<uint32_t> clockEnded;
    bool reported = false;
};

}  // namespace qm
