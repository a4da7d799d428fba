#pragma once

#include <cstdint>

namespace qm {

// How a shown placement of the ad service ended.
enum class ShowResult : uint8_t {
    Failed,    // nothing was shown (not ready, or another ad was on screen)
    Skipped,   // closed before the video's end
    Finished,  // watched to the end
};

const char* ToString(ShowResult result);

}  // namespace qm
