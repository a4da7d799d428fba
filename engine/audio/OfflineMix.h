#pragma once

#include <cstdint>
#include <vector>

namespace qm {

class AudioBackend;

// The device callback replayed without a device: renders the mixer in blocks of the device's
// size on a clock of its own, into memory. The same mixing code runs as under SDL, so tests and
// benchmarks hear exactly what a player would. A real device runs ahead of the game's clock: it
// fills a buffer ahead (leadFrames), and it keeps real time while the game's clock falls behind,
// e.g. when frames take longer than their time cap (speed: device seconds per game second).
class OfflineMix {
public:
    explicit OfflineMix(AudioBackend& mixer, int blockFrames = 1024, int64_t leadFrames = 0,
                        double speed = 1.0);

    // Renders whole blocks until the device clock stands at leadFrames + speed x gameFrames
    // (gameFrames: the sample frames the game's audio clock has advanced).
    void Follow(int64_t gameFrames);
    // Renders count more blocks.
    void RenderBlocks(int count);

    // Interleaved stereo, everything rendered so far.
    const std::vector<float>& output() const { return out; }
    int64_t framesRendered() const { return static_cast<int64_t>(out.size() / 2); }
    void SetLead(int64_t frames) { lead = frames; }

private:
    AudioBackend& mixer;
    int block;
    int64_t lead;
    double speed;
    std::vector<float> out;
};

}  // namespace qm
