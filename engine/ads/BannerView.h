#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdListener.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"

namespace qm {

class AdNetwork;
class AdRequest;

// A banner of the banner SDK. Once loaded it shows at its position by itself (no further
// call), unless hidden; a hidden banner stays hidden until Show. Destroy removes it for good.
// Without a running ad network nothing ever loads.
class BannerView : private AdListener {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView() override;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool isLoaded() const;
    bool isVisible() const;
    bool isDestroyed() const { return id == 0; }
    const std::string& adUnitId() const { return unit; }

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;

private:
    void OnAdNetworkEvent(AdEventKind kind, const std::string& message) override;
    std::shared_ptr<AdNetwork> Network() const;

    std::string unit;
    std::weak_ptr<AdNetwork> network;
    uint32_t id = 0;
};

}  // namespace qm
