/*
 * Appends mixer blocks to one growing buffer, whose length also serves as the device clock that
 * Follow catches up.
 */
#include "engine/audio/OfflineMix.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace qm {

OfflineMix::OfflineMix(AudioBackend& mixer, int blockFrames, int64_t leadFrames, double speed)
    : mixer(mixer),
      block(std::max(blockFrames, 1)),
      lead(std::max<int64_t>(leadFrames, 0)),
      speed(std::max(speed, 0.0)) {}

void OfflineMix::Follow(int64_t gameFrames) {
    // May overshoot: with lead 0, speed 1 and block 1024, gameFrames 1500 gives two blocks, 2048
    // frames.
    const double until = static_cast<double>(lead) + speed * static_cast<double>(gameFrames);
    while (static_cast<double>(framesRendered()) < until) RenderBlocks(1);
}

void OfflineMix::RenderBlocks(int count) {
    for (int i = 0; i < count; ++i) {
        // Kept as an offset because resize may move the buffer.
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(block) * 2);
        mixer.Mix(out.data() + at, block);
    }
}

}  // namespace qm
