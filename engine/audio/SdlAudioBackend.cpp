#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <atomic>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/SdlSupport.h"
#include "engine/platform/Log.h"

namespace qm {

namespace {
void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<MixingAudioBackend*>(user);
    self->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

SDL_AudioDeviceID OpenDevice(MixingAudioBackend* self) {
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = self;
    SDL_AudioSpec got{};
    // No allowed changes: SDL converts to whatever the device wants behind the callback.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
}

struct Opened {
    SDL_AudioDeviceID id = 0;
    std::string driver;  // "" when nothing opened
    std::string error;
};

// Runs on the opening thread. Touches only SDL's audio state and sets no hint (hints are not
// thread-safe in SDL 2): the fallback names its driver to SDL_AudioInit directly.
Opened Open(MixingAudioBackend* self) {
    Opened r;
    std::string firstError;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        r.error = SDL_GetError();
        return r;
    }
    r.id = OpenDevice(self);
    if (r.id == 0) {
        firstError = SDL_GetError();
        // No sound card: SDL's dummy driver still runs the callback in real time. Re-initing the
        // audio core shuts the failed driver first (the slow part, off the main thread).
        if (SDL_AudioInit("dummy") == 0) r.id = OpenDevice(self);
        if (r.id == 0) {
            r.error = firstError + "; dummy driver: " + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return r;
        }
        r.error = firstError;
    }
    const char* d = SDL_GetCurrentAudioDriver();
    r.driver = d ? d : "?";
    SDL_PauseAudioDevice(r.id, 0);
    return r;
}
}  // namespace

// The opening runs on an SDL thread: SDL keeps its error text per thread and frees it only for
// threads of its own.
struct SdlAudioBackend::Device {
    MixingAudioBackend* mixer = nullptr;
    SDL_Thread* thread = nullptr;
    std::atomic<bool> finished{false};
    Opened result;  // written by the thread before finished, read after Join
    bool joined = false;

    static int Run(void* self) {
        auto* d = static_cast<Device*>(self);
        d->result = Open(d->mixer);
        d->finished = true;
        return 0;
    }
    const Opened& Join() {
        if (!joined) {
            if (thread)
                SDL_WaitThread(thread, nullptr);
            else
                result = Open(mixer);  // no thread to be had: open here
            joined = true;
            finished = true;
        }
        return result;
    }
};

SdlAudioBackend::SdlAudioBackend() : device(std::make_unique<Device>()) {
    detail::SdlSupportOnce();
    device->mixer = this;
    device->thread = SDL_CreateThread(&Device::Run, "qm-audio-open", device.get());
    if (!device->thread) device->Join();  // a build without threads (the browser's) opens here
}

bool SdlAudioBackend::Failed() {
    if (!device->finished) return false;
    const Opened& r = device->Join();
    if (!reported) {
        reported = true;
        if (r.driver.empty())
            Log::Error("no sound: " + r.error);
        else if (!r.error.empty())
            Log::Trace("audio device not available (" + r.error + "), using the dummy driver");
        if (!r.driver.empty()) Log::Trace("audio driver: " + r.driver + ", 48000 Hz float stereo");
    }
    return r.driver.empty();
}

void SdlAudioBackend::Submit(const std::vector<VoiceCommand>& commands) {
    clock.Submit(commands);
    if (!Failed()) MixingAudioBackend::Submit(commands);
}

void SdlAudioBackend::Advance(int64_t frames) {
    clock.Advance(frames);
}

void SdlAudioBackend::TakeEnded(std::vector<uint32_t>& ended) {
    if (Failed()) {
        clock.TakeEnded(ended);
        return;
    }
    clockEnded.clear();
    clock.TakeEnded(clockEnded);  // the device's own ends count
    MixingAudioBackend::TakeEnded(ended);
}

SdlAudioBackend::~SdlAudioBackend() {
    const Opened& r = device->Join();  // the callback must not outlive the mixer
    if (r.driver.empty()) return;
    SDL_CloseAudioDevice(r.id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::driverName() const {
    return device->Join().driver;
}

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<SilentAudioBackend>();
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace qm
