#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace qm {

namespace {
AudioSystem* current = nullptr;
uint32_t nextVoiceId = 1;

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> s;
    return s;
}
std::vector<uint32_t>& Stopped() {
    static std::vector<uint32_t> s;
    return s;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : out(std::move(backend)) {
    if (!out) out = std::make_unique<SilentAudioBackend>();
    AudioClip::RegisterAssetLoader();
    current = this;
}

AudioSystem::~AudioSystem() {
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

void AudioSystem::Register(AudioSource* source) {
    auto& s = Sources();
    if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}
void AudioSystem::Unregister(AudioSource* source) {
    std::erase(Sources(), source);
}
void AudioSystem::NoteStopped(uint32_t voiceId) {
    if (current) Stopped().push_back(voiceId);  // without a system nothing was ever submitted
}
uint32_t AudioSystem::NewVoiceId() {
    return nextVoiceId++;
}

void AudioSystem::Render() {
    Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Advance(float seconds) {
    // Whole sample frames, the remainder carried, so long runs do not drift.
    double exact = carry + std::max(0.0, static_cast<double>(seconds)) * AudioClip::kSampleRate;
    auto frames = static_cast<int64_t>(std::floor(exact));
    carry = exact - static_cast<double>(frames);
    totalFrames += frames;

    const float listener = AudioListener::volume();
    const glm::vec3 ear = AudioListener::ListenerPosition();
    voices.clear();
    for (AudioSource* s : Sources()) {
        float base = s->volume * listener;
        if (s->spatialBlend > 0.0f) base *= s->DistanceGain(glm::length(s->transform().position() - ear));
        auto add = [&](const AudioSource::Voice& v, float scale) {
            float g = base * scale;
            voices.push_back(MixVoice{v.id, v.clip, v.loop, g, g});
        };
        if (s->mainVoice()) add(*s->mainVoice(), 1.0f);
        for (auto& v : s->oneShotVoices()) add(v, v.volumeScale);
    }
    stopped.clear();
    stopped.swap(Stopped());
    out->Submit(voices, stopped);

    // Then the clock moves on. Submitting first means a voice started this frame reaches the
    // mixer even when it is shorter than the frame.
    advancing.assign(Sources().begin(), Sources().end());  // advancing may unregister
    for (AudioSource* s : advancing) s->AdvanceVoices(frames);
}

}  // namespace qm
