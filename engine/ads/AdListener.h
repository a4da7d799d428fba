#pragma once

#include <cstdint>
#include <string>

namespace qm {

enum class AdEventKind : uint8_t { Loaded, FailedToLoad, Opening, Closed };

// Receives the ad network's events for one ad object (the SDK's banner and interstitial
// objects implement it). Called on the main thread by AdNetwork::Deliver.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdNetworkEvent(AdEventKind kind, const std::string& message) = 0;
};

}  // namespace qm
