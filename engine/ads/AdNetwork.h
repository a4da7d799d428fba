#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdListener.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSimulationOptions.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/ShowOptions.h"

namespace qm {

class AdRequest;

// The simulated ad network behind both SDKs, so the game runs offline the way it would with
// real ones: loads are answered after a latency and filled with a probability, drawn from a
// generator of its own seeded by the run's seed (the game's random numbers stay untouched).
// It runs on a clock it is given (real seconds and the frame number), so tests drive it
// directly. Events raised in one frame are delivered by Deliver in a later frame, never from
// inside the call that caused them. Main thread only.
class AdNetwork {
public:
    static constexpr const char* defaultPlacement = "video";
    static constexpr const char* rewardedPlacement = "rewardedVideo";

    // autoClose: no player can press close (headless runs); open full-screen ads close by
    // themselves after options.headlessCloseSeconds.
    static std::shared_ptr<AdNetwork> Create(const AdSimulationOptions& options, uint64_t seed,
                                             bool autoClose);
    // The network the SDK objects use (the latest created and still alive), or null.
    static std::shared_ptr<AdNetwork> Current();

    AdNetwork(const AdSimulationOptions& options, uint64_t seed, bool autoClose);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The clock: real seconds since the run began, and the frame being run. Answers due loads,
    // ends videos and closes ads that close by themselves.
    void Advance(double now, int64_t frame);
    // Hands out the events raised before `frame`.
    void Deliver(int64_t frame);

    // Banner SDK.
    void InitializeBannerSdk(const std::string& appId);
    const std::string& bannerSdkAppId() const { return appId; }
    uint32_t CreateBanner(AdListener& listener, const std::string& unitId, AdSize size, AdPosition position);
    uint32_t CreateInterstitial(AdListener& listener, const std::string& unitId);
    void Load(uint32_t ad, const AdRequest& request);
    void SetBannerHidden(uint32_t ad, bool hidden);
    bool IsLoaded(uint32_t ad) const;
    bool IsBannerVisible(uint32_t ad) const;
    bool ShowInterstitial(uint32_t ad);
    void Destroy(uint32_t ad);
    int liveAds() const { return static_cast<int>(ads.size()); }

    // Engine ad service.
    void InitializeAdService(const std::string& gameId, bool testMode);
    bool adServiceInitialized() const { return serviceReady; }
    bool IsPlacementReady(const std::string& placement) const;
    void ShowPlacement(const std::string& placement, ShowOptions options);
    // Scripted runs and tests: stands in for the network's answer to a placement (ready, or
    // loading again as after a show).
    void SetPlacementReady(const std::string& placement, bool ready);

    // What is on screen, for drawing and pointer input.
    struct BannerSlot {
        uint32_t ad;
        AdSize size;
        AdPosition position;
    };
    std::vector<BannerSlot> VisibleBanners() const;
    struct FullScreenAd {
        enum class Kind : uint8_t { Interstitial, Video };
        Kind kind = Kind::Interstitial;
        uint32_t ad = 0;        // the interstitial
        std::string placement;  // the video's placement
        double openedAt = 0.0;
        std::function<void(ShowResult)> resultCallback;
    };
    const FullScreenAd* fullScreen() const { return open ? &*open : nullptr; }
    float videoSecondsLeft() const;
    // The close button of an interstitial or of a finished video, or the skip button of a video.
    bool closeButtonShown() const;
    // The player pressed the close (or skip) button; ignored while none is shown.
    void PressClose();

    const AdSimulationOptions& options() const { return opts; }

private:
    enum class AdKind : uint8_t { Banner, Interstitial };
    enum class LoadState : uint8_t { Idle, Loading, Loaded, Failed, Open, Used };
    struct Ad {
        AdKind kind;
        std::string unit;
        AdListener* listener;
        AdSize size;
        AdPosition position;
        LoadState state = LoadState::Idle;
        double answerAt = 0.0;
        bool hidden = false;
    };
    enum class PlacementState : uint8_t { Loading, Ready, NoFill, Showing };
    struct Placement {
        PlacementState state = PlacementState::Loading;
        double answerAt = 0.0;
    };
    struct Pending {
        int64_t frame;
        uint32_t ad;  // 0: a result callback
        AdEventKind kind;
        std::string message;
        std::function<void()> call;
    };

    double AnswerTime();
    bool Filled(float rate);
    void Raise(uint32_t ad, AdEventKind kind, std::string message = {});
    void RequestPlacement(const std::string& id, Placement& p);
    void Close(bool forced);
    static const char* KindName(AdKind kind) { return kind == AdKind::Banner ? "banner" : "interstitial"; }

    AdSimulationOptions opts;
    std::mt19937_64 rng;
    bool autoCloses;
    double now = 0.0;
    int64_t frame = 0;
    std::string appId;
    bool serviceReady = false;
    uint32_t nextId = 1;
    std::map<uint32_t, Ad> ads;
    std::map<std::string, Placement> placements;
    std::optional<FullScreenAd> open;
    std::vector<Pending> pending;
};

}  // namespace qm
