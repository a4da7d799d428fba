#pragma once

#include <string>

#include "engine/ads/ShowOptions.h"

namespace qm {

// The engine's ad service: placements that load by themselves once the service is
// initialised. The default placement is a skippable video; "rewardedVideo" a rewarded one.
// A shown placement reports finished, skipped or failed to its options' callback; showing
// one that is not ready reports failed.
class Advertisement {
public:
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    static bool IsReady();  // the default placement
    static bool IsReady(const std::string& placementId);
    static void Show();
    static void Show(const std::string& placementId);
    static void Show(const std::string& placementId, ShowOptions options);
};

}  // namespace qm
