#pragma once

#include <functional>

#include "engine/ads/ShowResult.h"

namespace qm {

// Options of one show of a placement.
struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  // delivered on the main thread, a frame later
};

}  // namespace qm
