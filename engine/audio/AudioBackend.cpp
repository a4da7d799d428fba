/*
 * Mixes voices in software and feeds them to an SDL audio device, with a silent backend as the
 * last resort. Submit brings the voice table in line with the main thread's list, while Mix,
 * called from SDL's callback, adds the samples and moves each cursor. Both hold the same lock, as
 * do SetPaused and voicesInMixer, so a block never sees a half-updated table. Device setup tries
 * the normal driver first, then SDL's dummy driver.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/input/SdlSupport.h"
#include "engine/platform/Log.h"

namespace qm {

// ---- software mixer ----

void MixingAudioBackend::Submit(const std::vector<MixVoice>& voices, const std::vector<uint32_t>& stopped) {
    std::lock_guard<std::mutex> guard(lock);
    // Stops are applied before the voice list is read, so a stopped voice is cut off at once
    // instead of playing out.
    if (!stopped.empty())
        std::erase_if(table, [&](const Playing& p) {
            return std::find(stopped.begin(), stopped.end(), p.voice.id) != stopped.end();
        });
    for (auto& p : table) p.submitted = false;
    for (const MixVoice& v : voices) {
        // Empty clips must stay out of the table: Mix wraps a looping cursor to 0 and then reads a
        // sample there.
        if (!v.clip || v.clip->frames() == 0) continue;
        auto it =
            std::find_if(table.begin(), table.end(), [&](const Playing& p) { return p.voice.id == v.id; });
        if (it == table.end()) {
            table.push_back(Playing{v, 0, true});
        } else {
            // Only gains and looping change for a known id; its cursor stays, so an update does
            // not restart the sound.
            it->voice.gainLeft = v.gainLeft;
            it->voice.gainRight = v.gainRight;
            it->voice.loop = v.loop;
            it->submitted = true;
        }
    }
    // Unsubmitted voices ended on the main thread's clock: let them play out, but never loop.
    for (auto& p : table)
        if (!p.submitted) p.voice.loop = false;
}

bool MixingAudioBackend::Mix(float* out, int frames) {
    // Voices are added into the buffer, so it has to start at zero. The max keeps a negative count
    // from becoming a huge size.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(frames, 0)));
    std::lock_guard<std::mutex> guard(lock);
    // Returning before the loop leaves the cursors where they are, so sound resumes at the same
    // sample.
    if (paused) return true;
    for (auto& p : table) {
        const AudioClip& clip = *p.voice.clip;
        const int64_t len = clip.frames();
        const float* s = clip.samples.data();
        const bool stereo = clip.channels == 2;
        for (int f = 0; f < frames; ++f) {
            // Checked before each read, so a short loop can wrap several times within one block.
            if (p.cursor >= len) {
                if (!p.voice.loop) break;
                p.cursor = 0;
            }
            float l, r;
            if (stereo) {
                l = s[p.cursor * 2];
                r = s[p.cursor * 2 + 1];
            } else {
                l = r = s[p.cursor];
            }
            out[f * 2] += l * p.voice.gainLeft;
            out[f * 2 + 1] += r * p.voice.gainRight;
            ++p.cursor;
        }
    }
    // A looping voice may rest exactly at its end between blocks; it is kept and wraps on the next
    // one.
    std::erase_if(table,
                  [](const Playing& p) { return !p.voice.loop && p.cursor >= p.voice.clip->frames(); });
    // Clamping follows the whole sum: two voices at 0.8 add up to 1.6 and come out as 1.0.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    return true;
}

void MixingAudioBackend::SetPaused(bool value) {
    std::lock_guard<std::mutex> guard(lock);
    paused = value;
}

int MixingAudioBackend::voicesInMixer() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(table.size());
}

bool SilentAudioBackend::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(frames, 0)));
    return false;
}

// ---- SDL device ----

namespace {
void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<MixingAudioBackend*>(user);
    // SDL gives the length in bytes, and a stereo float frame takes 8, so 8192 bytes are 1024
    // frames.
    self->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

// Returns 0 on failure. The device opens paused, and the callback keeps the raw self pointer, so
// the backend must outlive the device.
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
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    detail::SdlSupportOnce();
    std::string firstError;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device = OpenDevice(this);
        if (device == 0) firstError = SDL_GetError();
    } else {
        firstError = SDL_GetError();
    }
    if (device == 0) {
        // No sound card: SDL's dummy driver still runs the callback in real time.
        Log::Trace("audio device not available (" + firstError + "), using the dummy driver");
        // SDL picks its driver when the audio subsystem starts, so it has to be shut down and
        // started again for the hint to take effect.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Override: SDL otherwise lets an SDL_AUDIODRIVER environment value win over the hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::string why = SDL_GetError();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            throw std::runtime_error("SDL audio: " + firstError + "; dummy driver: " + why);
        }
        device = OpenDevice(this);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the driver is chosen; later inits see the environment again
        if (device == 0) {
            std::string why = SDL_GetError();
            // A constructor that throws gets no destructor call, so the subsystem is released
            // here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error("SDL audio device: " + firstError + "; dummy driver: " + why);
        }
    }
    const char* d = SDL_GetCurrentAudioDriver();
    driver = d ? d : "?";
    Log::Trace("audio driver: " + driver + ", 48000 Hz float stereo");
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes first because it ends the callbacks, which still use the mixer's table and
    // lock.
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<SilentAudioBackend>();
    try {
        return std::make_unique<SdlAudioBackend>();
    } catch (const std::exception& e) {
        // Failing to open any device costs the sound, not the run: the caller still gets a working
        // backend.
        Log::Error(std::string("no sound: ") + e.what());
        return std::make_unique<SilentAudioBackend>();
    }
}

}  // namespace qm
