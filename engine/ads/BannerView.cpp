/*
 * Ties a banner object to its entry in the ad network by a numeric id and a weak pointer. The
 * constructor registers the object as listener, calls go out through Network(), and answers return
 * through OnAdNetworkEvent.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdNetwork.h"

namespace qm {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position) : unit(std::move(adUnitId)) {
    if (auto net = AdNetwork::Current()) {
        network = net;
        id = net->CreateBanner(*this, unit, size, position);
    }
}

BannerView::~BannerView() {
    Destroy();
}

std::shared_ptr<AdNetwork> BannerView::Network() const {
    // Null when the id is 0 (no network at construction, or destroyed) or when the network has
    // gone; callers then skip their call.
    return id ? network.lock() : nullptr;
}

void BannerView::LoadAd(const AdRequest& request) {
    if (auto net = Network()) net->Load(id, request);
}

void BannerView::Show() {
    if (auto net = Network()) net->SetBannerHidden(id, false);
}

void BannerView::Hide() {
    if (auto net = Network()) net->SetBannerHidden(id, true);
}

void BannerView::Destroy() {
    // The network must be told before the id is cleared, since Network() gives null for id 0. That
    // also makes a second Destroy harmless.
    if (auto net = Network()) net->Destroy(id);
    id = 0;
}

bool BannerView::isLoaded() const {
    auto net = Network();
    return net && net->IsLoaded(id);
}

bool BannerView::isVisible() const {
    auto net = Network();
    return net && net->IsBannerVisible(id);
}

void BannerView::OnAdNetworkEvent(AdEventKind kind, const std::string& message) {
    const AdEventArgs args{message};
    if (kind == AdEventKind::Loaded) OnAdLoaded.Invoke(this, args);
    if (kind == AdEventKind::FailedToLoad) OnAdFailedToLoad.Invoke(this, args);
}

}  // namespace qm
