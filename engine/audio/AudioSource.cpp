/*
 * Plays one main voice plus any number of one-shots, and works out where the listener is. Play and
 * PlayOneShot create voices and register the source with AudioSystem. CollectCommands then turns
 * the voices into backend commands, AdvanceVoices moves their local positions, and EndVoices
 * removes those reported as finished. Voices cut short go through EndVoice instead, so the backend
 * can be told to stop them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // Restarting replaces only the main voice; one-shots keep playing.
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
        // Occlusion from an earlier registration may be out of date, so it is marked unknown when
        // the source joins again.
        occlusionKnown = false;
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
    // Negative scales become 0, but there is no upper limit, so a one-shot can be louder than the
    // source's own level.
    v.volumeScale = std::max(0.0f, volumeScale);
    oneShots.push_back(v);
    if (!registered) {
        AudioSystem::Register(this);
        registered = true;
        occlusionKnown = false;
    }
}

// Assigning another clip ends the old main voice lazily, on the next query or collection. It is
// const because isPlaying and time call it too, and both must not report a voice whose clip was
// replaced.
void AudioSource::DropMainIfClipChanged() const {
    if (main && main->clip != clip) {
        EndVoice(*main);
        main.reset();
    }
}

// Only reports the id; the caller still has to remove the voice from this source.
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
    // The floor keeps the division below from meeting 0, and maxD is never allowed under minD, as
    // clamp requires.
    float minD = std::max(minDistance, 1e-4f);
    float maxD = std::max(maxDistance, minD);
    float d = std::clamp(distance, minD, maxD);
    // Gain falls with the inverse of distance and stops falling at maxD rather than reaching 0.
    // With minDistance 1 and distance 4 it is 0.25, and a spatialBlend of 0.5 raises that to
    // 0.625.
    float rolloff = minD / d;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    return (1.0f - blend) + blend * rolloff;
}

void AudioSource::CollectCommands(std::vector<VoiceCommand>& out, const VoiceParams& params) {
    DropMainIfClipChanged();
    auto add = [&](Voice& v, float scale, bool voiceLoops) {
        VoiceCommand c;
        // The first collection sends Start with the clip, later ones send Update without it. Since
        // started is set here, the collected commands must reach the backend or the voice is never
        // begun.
        c.kind = v.started ? VoiceCommand::Kind::Update : VoiceCommand::Kind::Start;
        c.id = v.id;
        if (!v.started) c.clip = v.clip;
        c.params = params;
        c.params.gainLeft *= scale;
        c.params.gainRight *= scale;
        c.params.loop = voiceLoops;
        v.started = true;
        out.push_back(std::move(c));
    };
    if (main) {
        main->loop = loop;  // loop can be switched while playing, as engines of this kind allow
        add(*main, 1.0f, main->loop);
    }
    for (auto& v : oneShots) add(v, v.volumeScale, false);
}

void AudioSource::AdvanceVoices(int64_t frames) {
    auto move = [&](Voice& v) {
        // Never 0, because Play and PlayOneShot refuse empty clips; the modulo relies on it. At
        // length 48000, position 47000 plus 1600 frames gives 600 in a loop and 48000 otherwise.
        const int64_t len = v.clip->frames();
        v.position += frames;
        // A loop wraps, so switching loop off finishes the current pass; a voice past its end
        // waits at the end for the backend's report.
        v.position = v.loop ? v.position % len : std::min(v.position, len);
    };
    if (main) move(*main);
    for (auto& v : oneShots) move(v);
}

void AudioSource::EndVoices(const std::vector<uint32_t>& ended) {
    auto over = [&](const Voice& v) { return std::find(ended.begin(), ended.end(), v.id) != ended.end(); };
    if (main && over(*main)) main.reset();  // ended by itself: no stop to send
    std::erase_if(oneShots, over);
    // With no voices left, the source leaves AudioSystem until the next Play or PlayOneShot.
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
    // Unregistering keeps AudioSystem from holding a pointer to a destroyed source.
    if (registered) AudioSystem::Unregister(this);
    if (main) EndVoice(*main);
    for (auto& v : oneShots) EndVoice(v);
}

// ---- listener ----

namespace {
float listenerVolume = 1.0f;
// A function-local static is built on first use, so it does not depend on initialisation order
// between files.
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> l;
    return l;
}
}  // namespace

float AudioListener::volume() {
    return listenerVolume;
}
void AudioListener::SetVolume(float v) {
    // NaN is the only value unequal to itself; clamp would let it through, so it is turned into 0
    // here.
    listenerVolume = v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

glm::vec3 AudioListener::ListenerPosition() {
    Transform* t = ListenerTransform();
    return t ? t->position() : glm::vec3(0.0f);
}

Transform* AudioListener::ListenerTransform() {
    // The most recently enabled listener wins, and disabling it hands over to the one enabled
    // before. With none enabled, the main camera stands in.
    if (!Listeners().empty()) return &Listeners().back()->transform();
    if (Runtime::Exists())
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) return &cam->transform();
    return nullptr;
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

// volume is reached through raw(), which gives the registry a plain float reference instead of the
// member's own type.
QM_COMPONENT(AudioSource, r.Field("clip", &AudioSource::clip);
             r.FieldAt<float>("volume", [](AudioSource& s) -> float& { return s.volume.raw(); });
             r.Field("loop", &AudioSource::loop); r.Field("playOnAwake", &AudioSource::playOnAwake);
             r.Field("spatialBlend", &AudioSource::spatialBlend);
             r.Field("minDistance", &AudioSource::minDistance);
             r.Field("maxDistance", &AudioSource::maxDistance))
QM_COMPONENT(AudioListener)

}  // namespace qm
