#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (main) EndVoice(*main);
    main.reset();
    if (!clip || clip->frames() == 0) return;
    Voice v;
    v.id = AudioSystem::NewVoiceId();
    v.clip = clip;
    v.loop = loop;
    main = v;
    if (!registered) {
        AudioSystem::Register(this);
        registered = true;
    }
}

void AudioSource::Stop() {
    if (main) EndVoice(*main);
    main.reset();
    for (auto& v : oneShots) EndVoice(v);
    oneShots.clear();
    if (registered) {
        AudioSystem::Unregister(this);
        registered = false;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShotClip || oneShotClip->frames() == 0) return;
    Voice v;
    v.id = AudioSystem::NewVoiceId();
    v.clip = oneShotClip;
    v.volumeScale = std::max(0.0f, volumeScale);
    oneShots.push_back(v);
    if (!registered) {
        AudioSystem::Register(this);
        registered = true;
    }
}

void AudioSource::DropMainIfClipChanged() const {
    if (main && main->clip != clip) {
        EndVoice(*main);
        main.reset();
    }
}

void AudioSource::EndVoice(const Voice& v) const {
    AudioSystem::NoteStopped(v.id);
}

bool AudioSource::isPlaying() const {
    DropMainIfClipChanged();
    return main.has_value() || !oneShots.empty();
}

float AudioSource::time() const {
    DropMainIfClipChanged();
    if (!main) return 0.0f;
    int64_t frames = main->clip->frames();
    int64_t pos = main->loop && frames > 0 ? main->position % frames : main->position;
    return static_cast<float>(pos) / AudioClip::kSampleRate;
}

float AudioSource::DistanceGain(float distance) const {
    float minD = std::max(minDistance, 1e-4f);
    float maxD = std::max(maxDistance, minD);
    float d = std::clamp(distance, minD, maxD);
    float rolloff = minD / d;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    return (1.0f - blend) + blend * rolloff;
}

void AudioSource::AdvanceVoices(int64_t frames) {
    DropMainIfClipChanged();
    if (main) {
        main->loop = loop;  // loop can be switched while playing, as engines of this kind allow
        main->position += frames;
        const int64_t len = main->clip->frames();
        if (main->loop)
            main->position %= len;  // so that switching loop off finishes the current pass
        else if (main->position >= len)
            main.reset();  // ended by itself
    }
    for (auto& v : oneShots) v.position += frames;
    std::erase_if(oneShots, [](const Voice& v) { return v.position >= v.clip->frames(); });
    if (!main && oneShots.empty() && registered) {
        AudioSystem::Unregister(this);
        registered = false;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

AudioSource::~AudioSource() {
    if (registered) AudioSystem::Unregister(this);
    if (main) EndVoice(*main);
    for (auto& v : oneShots) EndVoice(v);
}

// ---- listener ----

namespace {
float listenerVolume = 1.0f;
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> l;
    return l;
}
}  // namespace

float AudioListener::volume() {
    return listenerVolume;
}
void AudioListener::SetVolume(float v) {
    listenerVolume = v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

glm::vec3 AudioListener::ListenerPosition() {
    if (!Listeners().empty()) return Listeners().back()->transform().position();
    if (Runtime::Exists())
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) return cam->transform().position();
    return glm::vec3(0.0f);
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

QM_COMPONENT(AudioSource, r.Field("clip", &AudioSource::clip);
             r.FieldAt<float>("volume", [](AudioSource& s) -> float& { return s.volume.raw(); });
             r.Field("loop", &AudioSource::loop); r.Field("playOnAwake", &AudioSource::playOnAwake);
             r.Field("spatialBlend", &AudioSource::spatialBlend);
             r.Field("minDistance", &AudioSource::minDistance);
             r.Field("maxDistance", &AudioSource::maxDistance))
QM_COMPONENT(AudioListener)

}  // namespace qm
