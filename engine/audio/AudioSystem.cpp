#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace qm {

namespace {
AudioSystem* currentAudio = nullptr;
uint32_t nextVoiceId = 1;

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> s;
    return s;
}
std::vector<uint32_t>& Stopped() {
    static std::vector<uint32_t> s;
    return s;
}

constexpr float kPi = 3.14159265f;
constexpr float kUpperRay = 1.0f;         // the second ray aims this far above the source's pivot
constexpr float kEndSlack = 0.3f;         // hits this close to the source (its floor) do not count
constexpr float kOcclusionGlide = 0.15f;  // seconds for occlusion to go from none to full

// Whether o is root's object or below it.
bool Within(const GameObject* o, const Transform* root) {
    if (!o || !root) return false;
    for (const Transform* t = &o->transform(); t; t = t->parent())
        if (t == root) return true;
    return false;
}

// Whether something other than the source and the listener's own body stands between.
bool Blocked(glm::vec3 from, const glm::vec3& to, const Transform* source, const Transform* listenerRoot) {
    glm::vec3 d = to - from;
    float left = glm::length(d) - kEndSlack;
    if (left <= 0.0f) return false;
    d = glm::normalize(d);
    for (int tries = 0; tries < 3; ++tries) {
        RaycastHit hit;
        if (!Physics::Raycast(from, d, hit, left, Layers::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            return false;
        GameObject* o = hit.gameObject();
        if (!Within(o, source) && !Within(o, listenerRoot)) return true;
        // The source's own body (the enemy's capsule) or the listener's: look past it.
        const float step = hit.distance + 0.02f;
        from += d * step;
        left -= step;
        if (left <= 0.0f) return false;
    }
    return false;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : out(std::move(backend)) {
    if (!out) out = std::make_unique<SilentAudioBackend>();
    AudioClip::RegisterAssetLoader();
    currentAudio = this;
    commands.reserve(64);
    ended.reserve(64);
}

AudioSystem::~AudioSystem() {
    if (currentAudio == this) currentAudio = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return currentAudio;
}

void AudioSystem::Register(AudioSource* source) {
    auto& s = Sources();
    if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}
void AudioSystem::Unregister(AudioSource* source) {
    std::erase(Sources(), source);
}
void AudioSystem::NoteStopped(uint32_t voiceId) {
    if (currentAudio) Stopped().push_back(voiceId);  // without a system nothing was ever started
}
uint32_t AudioSystem::NewVoiceId() {
    return nextVoiceId++;
}

void AudioSystem::Render() {
    Advance(Time::unscaledDeltaTime());
}

void AudioSystem::UpdateOcclusion(AudioSource& s, const glm::vec3& ear, Transform* view, float seconds,
                                  size_t index) {
    // A few rays per source every few frames, spread over the frames by the source's place.
    // A source that just began to sound asks at once and starts where it stands.
    const bool fresh = !s.occlusionKnown;
    if (fresh || (frameCounter + static_cast<int64_t>(index)) % kOcclusionPeriod == 0) {
        const Transform* listenerRoot = view ? view->root() : nullptr;
        const glm::vec3 p = s.transform().position();
        int blocked = Blocked(ear, p, &s.transform(), listenerRoot) +
                      Blocked(ear, p + glm::vec3(0.0f, kUpperRay, 0.0f), &s.transform(), listenerRoot);
        s.occlusionTarget = static_cast<float>(blocked) * 0.5f;
        if (fresh) s.occlusion = s.occlusionTarget;
        s.occlusionKnown = true;
    }
    const float glide = seconds / kOcclusionGlide;
    s.occlusion += std::clamp(s.occlusionTarget - s.occlusion, -glide, glide);
}

VoiceParams AudioSystem::ParamsFor(AudioSource& s, float listener, const glm::vec3& ear, Transform* view,
                                   float seconds, size_t index) {
    VoiceParams p;
    float gain = s.volume * listener;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float left = 1.0f, right = 1.0f;
    if (blend > 0.0f) {
        const glm::vec3 d = s.transform().position() - ear;
        gain *= s.DistanceGain(glm::length(d));
        // Equal power from the listener's view, scaled so a source straight ahead keeps gain 1 in
        // each ear like an unplaced one; behind sounds like ahead (no front/back cue in stereo).
        const glm::vec3 side = view ? view->right() : glm::vec3(1, 0, 0);
        const glm::vec3 ahead = view ? view->forward() : glm::vec3(0, 0, 1);
        const float x = glm::dot(d, side), z = glm::dot(d, ahead);
        const float flat = std::sqrt(x * x + z * z);
        const float pan = flat > 1e-3f ? std::clamp(x / flat, -kMaxPan, kMaxPan) : 0.0f;
        const float angle = (pan + 1.0f) * kPi * 0.25f;
        left = (1.0f - blend) + blend * std::sqrt(2.0f) * std::cos(angle);
        right = (1.0f - blend) + blend * std::sqrt(2.0f) * std::sin(angle);
        UpdateOcclusion(s, ear, view, seconds, index);
        const float occ = s.occlusion * blend;
        gain *= 1.0f + (kOccludedGain - 1.0f) * occ;
        const float closed = 1.0f - std::exp(-2.0f * kPi * kOccludedCutoff / AudioClip::kSampleRate);
        p.lowpass = 1.0f + (closed - 1.0f) * occ;
    }
    p.gainLeft = gain * left;
    p.gainRight = gain * right;
    return p;
}

void AudioSystem::Advance(float seconds) {
    // Whole sample frames, the remainder carried, so long runs do not drift.
    seconds = std::max(0.0f, seconds);
    double exact = carry + static_cast<double>(seconds) * AudioClip::kSampleRate;
    auto frames = static_cast<int64_t>(std::floor(exact));
    carry = exact - static_cast<double>(frames);
    totalFrames += frames;

    const float listener = AudioListener::volume();
    Transform* view = AudioListener::ListenerTransform();
    const glm::vec3 ear = view ? view->position() : glm::vec3(0.0f);
    commands.clear();
    for (uint32_t id : Stopped()) commands.push_back(VoiceCommand{VoiceCommand::Kind::Stop, id, nullptr, {}});
    Stopped().clear();
    for (size_t i = 0; i < Sources().size(); ++i) {
        AudioSource& s = *Sources()[i];
        s.CollectCommands(commands, ParamsFor(s, listener, ear, view, seconds, i));
    }
    out->Submit(commands);
    out->Advance(frames);
    ended.clear();
    out->TakeEnded(ended);

    // Then the clock moves on. Starting first means a voice played this frame reaches the
    // backend even when it is shorter than the frame.
    advancing.assign(Sources().begin(), Sources().end());  // ending may unregister
    for (AudioSource* s : advancing) {
        s->AdvanceVoices(frames);
        if (!ended.empty()) s->EndVoices(ended);
    }
    ++frameCounter;
}

}  // namespace qm
