/*
 * Passes the banner SDK's start, and the query for its identifier, to the current ad network, if
 * any.
 */
#include "engine/ads/MobileAds.h"

#include "engine/ads/AdNetwork.h"

namespace qm {

void MobileAds::Initialize(const std::string& appId) {
    if (auto net = AdNetwork::Current()) net->InitializeBannerSdk(appId);
}

std::string MobileAds::appId() {
    auto net = AdNetwork::Current();
    return net ? net->bannerSdkAppId() : std::string();
}

}  // namespace qm
