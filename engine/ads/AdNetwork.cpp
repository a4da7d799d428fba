/*
 * Simulates an ad network: requests are answered after a random delay and filled by chance, all on
 * a clock that the caller moves. Ads with a listener are known by number and placements by name,
 * but both share the clock, the random generator, the single open full-screen ad and the queue of
 * pending notices. Calls such as Load and ShowPlacement only change state or queue notices.
 * Advance sets the time and frame and settles the requests that are due, and Deliver then runs the
 * notices queued in earlier frames, so listeners and callbacks are not run from inside the call
 * that caused them.
 */
#include "engine/ads/AdNetwork.h"

#include <algorithm>

#include "engine/ads/AdRequest.h"
#include "engine/platform/Log.h"

namespace qm {

namespace {

// A weak pointer, so this global access does not keep a network alive. A later Create replaces the
// entry.
std::weak_ptr<AdNetwork>& CurrentNetwork() {
    static std::weak_ptr<AdNetwork> current;
    return current;
}

void Trace(const std::string& line) {
    if (Log::tracing()) Log::Trace("ads: " + line);
}

const char* PositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top left";
        case AdPosition::TopRight:
            return "top right";
        case AdPosition::BottomLeft:
            return "bottom left";
        case AdPosition::BottomRight:
            return "bottom right";
        case AdPosition::Center:
            return "center";
    }
    return "?";
}

}  // namespace

std::shared_ptr<AdNetwork> AdNetwork::Create(const AdSimulationOptions& options, uint64_t seed,
                                             bool autoClose) {
    auto network = std::make_shared<AdNetwork>(options, seed, autoClose);
    CurrentNetwork() = network;
    return network;
}

// Null before the first Create and once the latest network's owners have let go. The returned
// pointer keeps the network alive while the caller holds it.
std::shared_ptr<AdNetwork> AdNetwork::Current() {
    return CurrentNetwork().lock();
}

// The seed is mixed so that the network's draws differ from the game's own generator's.
AdNetwork::AdNetwork(const AdSimulationOptions& options, uint64_t seed, bool autoClose)
    : opts(options), rng(seed ^ 0xad5eed5eedULL), autoCloses(autoClose) {}

// The draw is mapped from [0, 1) to [-1, 1) and scaled by the jitter. A latency of 2 s with jitter
// 0.25 answers 1.5 to 2.5 s from now. The clamp matters for a jitter above 1, which could
// otherwise put the answer in the past.
double AdNetwork::AnswerTime() {
    const double u = std::generate_canonical<double, 53>(rng);
    const double spread = opts.loadLatencySeconds * opts.latencyJitter;
    return now + std::max(0.0, opts.loadLatencySeconds + (2.0 * u - 1.0) * spread);
}

// The draw is below 1, so a rate of 1 always fills and a rate of 0 never does. Each call uses up a
// draw, so a change in the order of calls changes the later outcomes for the same seed.
bool AdNetwork::Filled(float rate) {
    return std::generate_canonical<double, 53>(rng) < rate;
}

// Stamped with the frame last given to Advance, which Deliver compares. The empty last field marks
// it as a listener event rather than a callback.
void AdNetwork::Raise(uint32_t ad, AdEventKind kind, std::string message) {
    pending.push_back({frame, ad, kind, std::move(message), {}});
}

// Time and frame are stored first, because the answers and stamps below use them.
void AdNetwork::Advance(double time, int64_t frameNumber) {
    now = time;
    frame = frameNumber;
    for (auto& [id, ad] : ads) {
        if (ad.state != LoadState::Loading || ad.answerAt > now) continue;
        if (Filled(opts.fillRate)) {
            ad.state = LoadState::Loaded;
            Trace(std::string(KindName(ad.kind)) + " loaded unit " + ad.unit);
            if (ad.kind == AdKind::Banner && !ad.hidden)
                Trace("banner visible at the " + std::string(PositionName(ad.position)) + ", " +
                      std::to_string(ad.size.width) + "x" + std::to_string(ad.size.height));
            // Only queued here: a listener run inside this loop could create or destroy ads while
            // the map is being walked.
            Raise(id, AdEventKind::Loaded);
        } else {
            ad.state = LoadState::Failed;
            Trace(std::string(KindName(ad.kind)) + " fill failed unit " + ad.unit);
            Raise(id, AdEventKind::FailedToLoad, "No fill");
        }
    }
    for (auto& [id, p] : placements) {
        // A placement without fill tries again by itself. With a retry of 5 s, a failure at 10 s
        // is drawn again at the first Advance at or after 15 s. A failed ad in the loop above
        // waits for another Load.
        if ((p.state != PlacementState::Loading && p.state != PlacementState::NoFill) || p.answerAt > now)
            continue;
        if (Filled(opts.serviceFillRate)) {
            p.state = PlacementState::Ready;
            Trace("placement ready " + id);
        } else {
            p.state = PlacementState::NoFill;
            p.answerAt = now + opts.retrySeconds;
            Trace("placement fill failed " + id);
        }
    }
    // For runs with nobody to press the button. A video closed this way before its full length
    // counts as skipped.
    if (open && autoCloses && now >= open->openedAt + opts.headlessCloseSeconds) Close(true);
}

void AdNetwork::Deliver(int64_t frameNumber) {
    std::vector<Pending> due;
    // Notices of this frame or later stay in front, and older ones go to the back in the order
    // they were raised. Deliver(8) with stamps 7, 8, 7 takes both 7s and leaves the 8.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [&](const Pending& p) { return p.frame >= frameNumber; });
    std::move(split, pending.end(), std::back_inserter(due));
    // The due notices leave the queue before any of them runs, so a handler can queue more without
    // disturbing the loop below.
    pending.erase(split, pending.end());
    for (Pending& p : due) {
        if (p.call) {
            p.call();
            continue;
        }
        auto it = ads.find(p.ad);
        if (it == ads.end()) continue;  // destroyed meanwhile: its events go with it
        if (p.kind == AdEventKind::Opening) Trace("interstitial open unit " + it->second.unit);
        // The listener may destroy this very ad, so the iterator must not be used after the call.
        it->second.listener->OnAdNetworkEvent(p.kind, p.message);
    }
}

void AdNetwork::InitializeBannerSdk(const std::string& id) {
    appId = id;
    Trace("banner sdk initialised, app " + id);
}

// Creating a banner requests nothing; Load does that. The listener is kept as a pointer, so it
// must live until the ad is destroyed. Banners and interstitials draw their numbers from one
// counter.
uint32_t AdNetwork::CreateBanner(AdListener& listener, const std::string& unitId, AdSize size,
                                 AdPosition position) {
    const uint32_t id = nextId++;
    ads.emplace(id, Ad{AdKind::Banner, unitId, &listener, size, position});
    return id;
}

uint32_t AdNetwork::CreateInterstitial(AdListener& listener, const std::string& unitId) {
    const uint32_t id = nextId++;
    ads.emplace(id, Ad{AdKind::Interstitial, unitId, &listener, AdSize{0, 0}, AdPosition::Center});
    return id;
}

// Loading again restarts the request with a new answer time, and an ad that was loaded stops being
// so until the answer comes; a visible banner disappears meanwhile. An open interstitial ignores
// the call, so its showing is not disturbed.
void AdNetwork::Load(uint32_t id, const AdRequest& request) {
    auto it = ads.find(id);
    if (it == ads.end() || it->second.state == LoadState::Open) return;
    Ad& ad = it->second;
    ad.state = LoadState::Loading;
    ad.answerAt = AnswerTime();
    Trace(std::string(KindName(ad.kind)) + " request unit " + ad.unit +
          (request.empty() ? "" : ", " + std::to_string(request.keywords().size()) + " keywords"));
}

// The flag is separate from the load state: a banner hidden while loading stays hidden when it
// loads, and showing it again needs no new request.
void AdNetwork::SetBannerHidden(uint32_t id, bool hidden) {
    auto it = ads.find(id);
    if (it == ads.end() || it->second.kind != AdKind::Banner) return;
    Ad& ad = it->second;
    ad.hidden = hidden;
    if (hidden)
        Trace("banner hide unit " + ad.unit);
    else if (ad.state == LoadState::Loaded)
        Trace("banner visible at the " + std::string(PositionName(ad.position)));
}

bool AdNetwork::IsLoaded(uint32_t id) const {
    auto it = ads.find(id);
    return it != ads.end() && it->second.state == LoadState::Loaded;
}

bool AdNetwork::IsBannerVisible(uint32_t id) const {
    auto it = ads.find(id);
    return it != ads.end() && it->second.kind == AdKind::Banner && it->second.state == LoadState::Loaded &&
           !it->second.hidden;
}

// One full-screen ad can be open at a time, videos included. A refusal is told by the return value
// alone and raises no event.
bool AdNetwork::ShowInterstitial(uint32_t id) {
    auto it = ads.find(id);
    if (it == ads.end() || it->second.kind != AdKind::Interstitial) return false;
    Ad& ad = it->second;
    if (ad.state != LoadState::Loaded || open) {
        Trace("interstitial show unit " + ad.unit + ": " + (open ? "another ad is open" : "not loaded"));
        return false;
    }
    Trace("interstitial show unit " + ad.unit);
    ad.state = LoadState::Open;
    open = FullScreenAd{FullScreenAd::Kind::Interstitial, id, {}, now, {}};
    Raise(id, AdEventKind::Opening);
    return true;
}

// Destroying the open interstitial takes it off the screen without a Closed event, and notices
// still queued for it are dropped by Deliver.
void AdNetwork::Destroy(uint32_t id) {
    auto it = ads.find(id);
    if (it == ads.end()) return;
    Trace(std::string(KindName(it->second.kind)) + " destroy unit " + it->second.unit);
    if (open && open->kind == FullScreenAd::Kind::Interstitial && open->ad == id) open.reset();
    ads.erase(it);
}

void AdNetwork::InitializeAdService(const std::string& gameId, bool testMode) {
    Trace("ad service initialised, game " + gameId + (testMode ? ", test mode" : ", test mode off"));
    // A repeated call must not restart requests or disturb a placement that is ready or showing.
    if (serviceReady) return;
    serviceReady = true;
    // Indexing creates the two entries. Other names stay unknown, so they are never ready and
    // showing them fails.
    for (const char* id : {defaultPlacement, rewardedPlacement}) RequestPlacement(id, placements[id]);
}

void AdNetwork::RequestPlacement(const std::string& id, Placement& p) {
    p.state = PlacementState::Loading;
    p.answerAt = AnswerTime();
    Trace("placement request " + id);
}

bool AdNetwork::IsPlacementReady(const std::string& placement) const {
    auto it = placements.find(placement);
    return it != placements.end() && it->second.state == PlacementState::Ready;
}

void AdNetwork::ShowPlacement(const std::string& placement, ShowOptions options) {
    auto it = placements.find(placement);
    if (it == placements.end() || it->second.state != PlacementState::Ready || open) {
        Trace("placement show " + placement + ": " + (open ? "another ad is open" : "not ready"));
        // The failure is queued like any other result, so the caller's callback does not run
        // before ShowPlacement returns. Deliver runs the stored call and ignores the ad number and
        // kind beside it.
        if (auto cb = options.resultCallback)
            pending.push_back({frame, 0, AdEventKind::Closed, {}, [cb] { cb(ShowResult::Failed); }});
        return;
    }
    Trace("placement show " + placement);
    it->second.state = PlacementState::Showing;
    // The callback waits with the open ad until Close knows the result.
    open = FullScreenAd{FullScreenAd::Kind::Video, 0, placement, now, std::move(options.resultCallback)};
    Trace("placement open " + placement);
}

// Forces a placement ready without a draw, or sends it back to an ordinary request that may fill
// again later. One that is showing is left to Close.
void AdNetwork::SetPlacementReady(const std::string& id, bool ready) {
    auto it = placements.find(id);
    if (it == placements.end() || it->second.state == PlacementState::Showing) return;
    if (ready) {
        it->second.state = PlacementState::Ready;
        Trace("placement ready " + id);
    } else {
        RequestPlacement(id, it->second);
    }
}

std::vector<AdNetwork::BannerSlot> AdNetwork::VisibleBanners() const {
    std::vector<BannerSlot> out;
    for (const auto& [id, ad] : ads)
        if (IsBannerVisible(id)) out.push_back({id, ad.size, ad.position});
    return out;
}

// Measured on the clock of the last Advance, so it stays the same between frames. A 15 s video
// opened at 10 s has 6.5 s left at 18.5 s.
float AdNetwork::videoSecondsLeft() const {
    if (!open || open->kind != FullScreenAd::Kind::Video) return 0.0f;
    return static_cast<float>(std::max(0.0, open->openedAt + opts.videoSeconds - now));
}

bool AdNetwork::closeButtonShown() const {
    if (!open) return false;
    if (open->kind == FullScreenAd::Kind::Interstitial) return true;
    // The smaller of the two times makes the button appear at the end at the latest, even if
    // skipping is set later than the video's length.
    return now >= open->openedAt + std::min(opts.skipAfterSeconds, opts.videoSeconds);
}

void AdNetwork::PressClose() {
    if (closeButtonShown()) Close(false);
}

// Needs an open ad; both callers check. The argument changes only the trace line, not the result.
void AdNetwork::Close(bool forced) {
    // Moved out before the slot is cleared, since the placement name and callback are still needed
    // below.
    FullScreenAd ad = std::move(*open);
    open.reset();
    if (ad.kind == FullScreenAd::Kind::Interstitial) {
        auto it = ads.find(ad.ad);
        if (it == ads.end()) return;
        it->second.state = LoadState::Used;
        Trace("interstitial close unit " + it->second.unit + (forced ? " (closed by itself)" : ""));
        Raise(ad.ad, AdEventKind::Closed);
        return;
    }
    // Closing at exactly the full length counts as finished.
    const ShowResult result =
        now < ad.openedAt + opts.videoSeconds ? ShowResult::Skipped : ShowResult::Finished;
    Trace("placement close " + ad.placement + ", " + ToString(result) +
          (forced ? " (closed by itself)" : ""));
    if (auto cb = ad.resultCallback)
        pending.push_back({frame, 0, AdEventKind::Closed, {}, [cb, result] { cb(result); }});
    // A placement asks for its next video by itself, while a used interstitial needs a new Load.
    RequestPlacement(ad.placement, placements[ad.placement]);
}

}  // namespace qm
