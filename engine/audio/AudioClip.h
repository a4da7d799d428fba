#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// A sound in memory: float PCM in -1..1 at 48 kHz, mono or stereo (interleaved L R).
// Loaded from .wav files (16-bit PCM or 32-bit float, mono or stereo, any rate: resampled to
// 48 kHz on load) through Assets::Load<AudioClip>("sounds/door.wav"), or built in code.
// Immutable once shared: the mixer thread reads the samples without a lock.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    std::string name;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames() * channels values

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }

    // samples at 48 kHz, interleaved when stereo. Throws std::invalid_argument for channels
    // other than 1 or 2 or a sample count that is not a multiple of channels.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, int channels = 1,
                                                  std::string name = {});
    // A sine tone (tests, placeholder sounds).
    static std::shared_ptr<AudioClip> Tone(float frequency, float seconds, float amplitude = 0.5f,
                                           std::string name = {});

    // WAV decoding. Throws std::runtime_error naming what is wrong (not RIFF/WAVE, no fmt or data
    // chunk, unsupported format or bit depth, more than 2 channels, truncated data).
    static std::shared_ptr<AudioClip> DecodeWav(const uint8_t* data, size_t size, std::string name = {});
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // 16-bit PCM bytes of a clip (for tools and tests that write sounds).
    static std::vector<uint8_t> EncodeWav16(const AudioClip& clip);

    // Registers the .wav loader with Assets (idempotent; the audio system calls it).
    static void RegisterAssetLoader();
};

}  // namespace qm
