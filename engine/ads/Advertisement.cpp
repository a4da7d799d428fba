/*
 * Forwards each static call to whichever ad network is current at that moment and keeps no state
 * of its own. Without a network the queries answer false and the other calls do nothing.
 */
#include "engine/ads/Advertisement.h"

#include "engine/ads/AdNetwork.h"

namespace qm {

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    if (auto net = AdNetwork::Current()) net->InitializeAdService(gameId, testMode);
}

bool Advertisement::isInitialized() {
    auto net = AdNetwork::Current();
    return net && net->adServiceInitialized();
}

bool Advertisement::IsReady() {
    return IsReady(AdNetwork::defaultPlacement);
}

bool Advertisement::IsReady(const std::string& placementId) {
    auto net = AdNetwork::Current();
    return net && net->IsPlacementReady(placementId);
}

void Advertisement::Show() {
    Show(AdNetwork::defaultPlacement, {});
}

void Advertisement::Show(const std::string& placementId) {
    Show(placementId, {});
}

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
    // The callback travels inside the options, so it can run only if a network is there to take
    // them.
    if (auto net = AdNetwork::Current()) net->ShowPlacement(placementId, std::move(options));
}

}  // namespace qm
