#include "engine/audio/MixingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace qm {

namespace {
// Gains and the filter move at most this far per sample: a full-scale change takes kRampFrames.
constexpr float kGlide = 1.0f / static_cast<float>(MixingAudioBackend::kRampFrames);
// The limiter lets go over about 80 ms, slow enough not to pump with the music's own waves.
const float kRelease = std::exp(-1.0f / (0.080f * AudioClip::kSampleRate));

float Toward(float now, float target) {
    if (now < target) return std::min(now + kGlide, target);
    return std::max(now - kGlide, target);
}
}  // namespace

// ---- software mixer ----

MixingAudioBackend::MixingAudioBackend() {
    table.reserve(64);
    pending.reserve(64);
    applying.reserve(64);
    ended.reserve(64);
}

void MixingAudioBackend::Submit(const std::vector<VoiceCommand>& commands) {
    std::lock_guard<std::mutex> guard(lock);
    pending.insert(pending.end(), commands.begin(), commands.end());
}

void MixingAudioBackend::TakeEnded(std::vector<uint32_t>& out) {
    std::lock_guard<std::mutex> guard(lock);
    out.insert(out.end(), ended.begin(), ended.end());
    ended.clear();
}

int MixingAudioBackend::voicesInMixer() const {
    std::lock_guard<std::mutex> guard(lock);
    return tableSize;
}

void MixingAudioBackend::Apply(const VoiceCommand& c) {
    auto it = std::find_if(table.begin(), table.end(), [&](const Voice& v) { return v.id == c.id; });
    switch (c.kind) {
        case VoiceCommand::Kind::Start: {
            if (it != table.end() || !c.clip || c.clip->frames() == 0) return;  // one life per id
            Voice v;
            v.id = c.id;
            v.clip = c.clip;
            v.loop = c.params.loop;
            v.target[0] = c.params.gainLeft;
            v.target[1] = c.params.gainRight;
            v.lowpass = v.lowpassTarget = c.params.lowpass;  // the filter starts where it should be
            table.push_back(std::move(v));
            return;
        }
        case VoiceCommand::Kind::Update:
            if (it == table.end() || it->stopping) return;
            it->loop = c.params.loop;
            it->target[0] = c.params.gainLeft;
            it->target[1] = c.params.gainRight;
            it->lowpassTarget = c.params.lowpass;
            return;
        case VoiceCommand::Kind::Stop:
            if (it == table.end()) return;
            it->stopping = true;  // fades out, then leaves without an end report
            it->target[0] = it->target[1] = 0.0f;
            return;
    }
}

bool MixingAudioBackend::Render(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int64_t len = clip.frames();
    const float* s = clip.samples.data();
    const int stride = clip.channels == 2 ? 2 : 1;
    const int right = clip.channels == 2 ? 1 : 0;
    int f = 0;
    while (f < frames) {
        if (v.cursor >= len) {
            if (!v.loop || v.stopping) return false;
            v.cursor = 0;
        }
        if (v.stopping && v.gain[0] == 0.0f && v.gain[1] == 0.0f) return false;
        // Up to the clip's end or the block's, whichever is first.
        const int run = static_cast<int>(std::min<int64_t>(frames - f, len - v.cursor));
        const float* in = s + v.cursor * stride;
        float* o = out + f * 2;
        const bool steady =
            v.gain[0] == v.target[0] && v.gain[1] == v.target[1] && v.lowpass == v.lowpassTarget;
        if (steady && v.lowpass >= 1.0f) {
            const float gl = v.gain[0], gr = v.gain[1];
            for (int i = 0; i < run; ++i) {
                o[i * 2] += in[i * stride] * gl;
                o[i * 2 + 1] += in[i * stride + right] * gr;
            }
            v.filtered[0] = in[(run - 1) * stride];
            v.filtered[1] = in[(run - 1) * stride + right];
        } else {
            float gl = v.gain[0], gr = v.gain[1], a = v.lowpass;
            float yl = v.filtered[0], yr = v.filtered[1];
            for (int i = 0; i < run; ++i) {
                gl = Toward(gl, v.target[0]);
                gr = Toward(gr, v.target[1]);
                a = Toward(a, v.lowpassTarget);
                yl += a * (in[i * stride] - yl);
                yr += a * (in[i * stride + right] - yr);
                o[i * 2] += yl * gl;
                o[i * 2 + 1] += yr * gr;
            }
            v.gain[0] = gl;
            v.gain[1] = gr;
            v.lowpass = a;
            // Keep the filter out of denormal range once a voice falls silent.
            v.filtered[0] = std::fabs(yl) < 1e-15f ? 0.0f : yl;
            v.filtered[1] = std::fabs(yr) < 1e-15f ? 0.0f : yr;
        }
        v.cursor += run;
        f += run;
    }
    if (v.cursor >= len && !v.loop) return false;
    return !(v.stopping && v.gain[0] == 0.0f && v.gain[1] == 0.0f);
}

void MixingAudioBackend::Limit(float* out, int frames) {
    float env = envelope;
    for (int f = 0; f < frames; ++f) {
        float l = out[f * 2] * kMasterGain, r = out[f * 2 + 1] * kMasterGain;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Instant attack, so no sample passes the ceiling; the gain follows the envelope, which
        // moves continuously, so limiting adds no step of its own.
        env = peak > env ? peak : peak + (env - peak) * kRelease;
        if (env > kCeiling) {
            const float g = kCeiling / env;
            l *= g;
            r *= g;
        }
        out[f * 2] = std::clamp(l, -kCeiling, kCeiling);
        out[f * 2 + 1] = std::clamp(r, -kCeiling, kCeiling);
    }
    envelope = env;
}

bool MixingAudioBackend::Mix(float* out, int frames) {
    frames = std::max(frames, 0);
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    if (paused.load()) return true;  // commands wait in pending; every voice keeps its cursor
    {
        std::lock_guard<std::mutex> guard(lock);
        applying.swap(pending);
    }
    for (const VoiceCommand& c : applying) Apply(c);
    applying.clear();  // keeps capacity; clips are released here, off the main thread's way
    size_t kept = 0;
    int endedNow = 0;
    uint32_t endedIds[64];
    std::vector<uint32_t> overflow;
    for (size_t i = 0; i < table.size(); ++i) {
        Voice& v = table[i];
        const bool playedOut = !Render(v, out, frames);
        if (!playedOut) {
            if (kept != i) table[kept] = std::move(v);
            ++kept;
            continue;
        }
        if (!v.stopping) {
            if (endedNow < 64)
                endedIds[endedNow++] = v.id;
            else
                overflow.push_back(v.id);
        }
    }
    table.resize(kept);
    Limit(out, frames);
    std::lock_guard<std::mutex> guard(lock);
    ended.insert(ended.end(), endedIds, endedIds + endedNow);
    ended.insert(ended.end(), overflow.begin(), overflow.end());
    tableSize = static_cast<int>(table.size());
    return true;
}

}  // namespace qm
