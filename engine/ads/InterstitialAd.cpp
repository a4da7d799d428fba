/*
 * Ties an interstitial to its entry in the ad network by a numeric id and a weak pointer that does
 * not keep the network alive. Calls go out through Network(), and answers return through
 * OnAdNetworkEvent, which turns each kind into its own public event.
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdNetwork.h"

namespace qm {

InterstitialAd::InterstitialAd(std::string adUnitId) : unit(std::move(adUnitId)) {
    if (auto net = AdNetwork::Current()) {
        network = net;
        id = net->CreateInterstitial(*this, unit);
    }
}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

std::shared_ptr<AdNetwork> InterstitialAd::Network() const {
    return id ? network.lock() : nullptr;
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (auto net = Network()) net->Load(id, request);
}

bool InterstitialAd::IsLoaded() const {
    auto net = Network();
    return net && net->IsLoaded(id);
}

void InterstitialAd::Show() {
    // The returned bool is dropped, so a caller learns that the ad opened from OnAdOpening.
    if (auto net = Network()) net->ShowInterstitial(id);
}

void InterstitialAd::Destroy() {
    // Order matters: with the id already 0, Network() would give null and the entry, with its
    // pointer to this listener, would stay registered.
    if (auto net = Network()) net->Destroy(id);
    id = 0;
}

void InterstitialAd::OnAdNetworkEvent(AdEventKind kind, const std::string& message) {
    const AdEventArgs args{message};
    switch (kind) {
        case AdEventKind::Loaded:
            OnAdLoaded.Invoke(this, args);
            break;
        case AdEventKind::FailedToLoad:
            OnAdFailedToLoad.Invoke(this, args);
            break;
        case AdEventKind::Opening:
            OnAdOpening.Invoke(this, args);
            break;
        case AdEventKind::Closed:
            OnAdClosed.Invoke(this, args);
            break;
    }
}

}  // namespace qm
