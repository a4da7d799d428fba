/*
 * Builds clips from raw samples, a generated tone or WAV bytes, and writes clips back as 16-bit
 * WAV. LoadWav reads a file and hands it to DecodeWav, which walks the chunks, checks the format,
 * converts to float and resamples. Tone and DecodeWav both finish in FromSamples, which enforces
 * the channel rules. A static initialiser registers the loader with Assets.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/scene/Assets.h"

namespace qm {

namespace {

// Assembles little-endian bytes whatever the host's byte order. The top byte is widened to
// unsigned first, since shifting 0x80 or more by 24 would not fit a signed int.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Does not return, and the decoder relies on that: the code after each check assumes the check
// passed.
void Fail(const std::string& name, const std::string& why) {
    throw std::runtime_error((name.empty() ? std::string("WAV data") : name) + ": " + why);
}

// Linear interpolation to 48 kHz, per channel. Good enough for the game's effects and music.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate) {
    int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    if (fromRate == AudioClip::kSampleRate || inFrames == 0) return in;
    // One second at 44100 Hz has 44100 frames and becomes 48000. The count is computed in frames,
    // not samples, so stereo pairs stay together.
    auto outFrames =
        static_cast<int64_t>(std::llround(static_cast<double>(inFrames) * AudioClip::kSampleRate / fromRate));
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
    for (int64_t f = 0; f < outFrames; ++f) {
        double src = static_cast<double>(f) * step;
        auto i0 = static_cast<int64_t>(src);
        // The last input frame has no successor, so it is blended with itself. With 2 frames at
        // 24000 Hz, output frame 3 maps to source 1.5 and repeats input frame 1.
        int64_t i1 = std::min(i0 + 1, inFrames - 1);
        i0 = std::min(i0, inFrames - 1);
        auto t = static_cast<float>(src - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f * channels + c)] =
                in[static_cast<size_t>(i0 * channels + c)] * (1.0f - t) +
                in[static_cast<size_t>(i1 * channels + c)] * t;
    }
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int channels,
                                                  std::string name) {
    // Checked before the modulo below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip: 1 or 2 channels, got " + std::to_string(channels));
    if (samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("audio clip: sample count is not a multiple of the channel count");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, float amplitude,
                                           std::string name) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 24000. Zero or negative lengths give an
    // empty clip.
    auto n = static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate + 0.5f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = amplitude * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / kSampleRate);
    return FromSamples(std::move(s), 1, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const uint8_t* data, size_t size, std::string name) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        Fail(name, "not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    bool haveFmt = false;
    size_t pos = 12;
    // The loop runs only while a full 8-byte chunk header remains, which also keeps avail from
    // wrapping below zero.
    while (pos + 8 <= size) {
        uint32_t len = U32(data + pos + 4);
        const uint8_t* body = data + pos + 8;
        size_t avail = size - pos - 8;
        if (std::memcmp(data + pos, "fmt ", 4) == 0) {
            if (len < 16 || avail < 16) Fail(name, "fmt chunk too short");
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            // The extensible layout keeps the real format code in the first two bytes of its
            // subformat field, 24 bytes into the chunk.
            if (format == 0xFFFE && len >= 26 && avail >= 26) format = U16(body + 24);  // extensible
            haveFmt = true;
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            // Only the location is noted here. Conversion waits until the loop is done, so a fmt
            // chunk may also follow a data chunk of known length.
            pcm = body;
            // 0 and 0xFFFFFFFF: written by streaming encoders that never came back to patch it.
            if (len == 0 || len == 0xFFFFFFFFu) {
                pcmBytes = avail;
                // Without a usable length there is no way to find a next chunk, so the rest of the
                // buffer is taken as samples.
                break;
            }
            if (len > avail)
                Fail(name, "data chunk truncated (" + std::to_string(avail) + " of " + std::to_string(len) +
                               " bytes)");
            pcmBytes = len;
        }
        // Chunks are padded to even sizes: a length of 5 advances by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(len) + (len & 1u);
    }
    if (!haveFmt) Fail(name, "no fmt chunk");
    if (!pcm) Fail(name, "no data chunk");
    if (channels != 1 && channels != 2)
        Fail(name, std::to_string(channels) + " channels (only mono or stereo)");
    // Rejecting 0 protects the division in Resample, and the upper bound makes the later cast to
    // int fit.
    if (rate == 0 || rate > 384000) Fail(name, "bad sample rate " + std::to_string(rate));
    bool pcm16 = format == 1 && bits == 16;
    bool f32 = format == 3 && bits == 32;
    if (!pcm16 && !f32)
        Fail(name, "unsupported sample format (format " + std::to_string(format) + ", " +
                       std::to_string(bits) + " bits); use 16-bit PCM or 32-bit float");
    size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames,
    // with 2 bytes left over.
    size_t frames = pcmBytes / bytesPerFrame;
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i) {
        if (pcm16) {
            auto v = static_cast<int16_t>(U16(pcm + i * 2));
            // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
            s[i] = static_cast<float>(v) / 32768.0f;
        } else {
            uint32_t bitsv = U32(pcm + i * 4);
            float f;
            std::memcpy(&f, &bitsv, 4);
            // NaN and infinities become silence, because a single one would spoil every sum it is
            // mixed into.
            s[i] = std::isfinite(f) ? std::fmax(-1.0f, std::fmin(1.0f, f)) : 0.0f;
        }
    }
    return FromSamples(Resample(s, channels, static_cast<int>(rate)), channels, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the sound file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The path doubles as the clip name, so decoding errors say which file failed.
    return DecodeWav(bytes.data(), bytes.size(), path);
}

// Expects a clip already at 48 kHz, as the header states that rate whatever the samples came from.
std::vector<uint8_t> AudioClip::EncodeWav16(const AudioClip& clip) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    auto ch = static_cast<uint16_t>(clip.channels);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. Two stereo frames add 8 data bytes, giving 44 in a 52-byte file.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(ch);
    put32(kSampleRate);
    put32(kSampleRate * ch * 2);
    put16(static_cast<uint16_t>(ch * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (float f : clip.samples) {
        float c = std::fmax(-1.0f, std::fmin(1.0f, f));
        // Scaling by 32767 keeps 1.0 within int16 range; 32768 would not fit.
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

void AudioClip::RegisterAssetLoader() {
    Assets::RegisterLoader<AudioClip>([](const std::string& full, const std::string& rel) {
        auto clip = LoadWav(full);
        // Replaces the full path set by LoadWav with the relative asset path.
        clip->name = rel;
        return clip;
    });
}

namespace {
[[maybe_unused]] const bool loaderRegistered = [] {
    AudioClip::RegisterAssetLoader();
    return true;
}();
}  // namespace

}  // namespace qm
