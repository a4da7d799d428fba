/*
 * Chooses which advertisement to show and keeps the next one loading. Awake starts the switch
 * request, and Start sets up both ad systems and asks for the first banner and interstitial. The
 * static operations then work on the shared banner and interstitial pointers, which stay null
 * until that has happened. Full-screen requests try the ad service first and fall back to the
 * interstitial, whose closing event requests a successor.
 */
#include "game/ads/ADSControl.h"

#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/HttpRequest.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"

using namespace qm;

namespace {
constexpr const char* kRewardedPlacement = "rewardedVideo";
}

ADSControl::ADSControl() {
    UseClass();
}

void ADSControl::UseClass() {
    // An empty address means it has not been taken yet; one that is already set is kept. The
    // static operations call this too, because they can run before any instance has been
    // constructed.
    if (adSwitchUrl.empty()) adSwitchUrl = GameConfig::Current().AdSwitchUrl();
}

void ADSControl::Awake() {
    if (appId.empty()) appId = GameConfig::Current().appId;
    StartSequence(CheckAdSwitch());
}

void ADSControl::Start() {
    gameObject().DontDestroyOnLoad();
    Advertisement::Initialize(GameConfig::Current().adsGameId, false);
    StartBannerSdk();
}

void ADSControl::ShowSimpleAd() {
    UseClass();
    if (Advertisement::IsReady()) {
        Advertisement::Show();
        return;
    }
    ShowInterstitialIfLoaded();
}

void ADSControl::ShowInterstitialIfLoaded() {
    // Before the controller's first frame there is no interstitial yet: nothing to show.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void ADSControl::ShowRewardedVideo() {
    UseClass();
    if (Advertisement::IsReady(kRewardedPlacement)) {
        // The default handler goes in only when no callback is set, so one assigned earlier stays
        // in use.
        if (!rewardResultCallback) rewardResultCallback = &ADSControl::HandleShowResult;
        Advertisement::Show(kRewardedPlacement, ShowOptions{rewardResultCallback});
        return;
    }
    if (Advertisement::IsReady()) {
        Advertisement::Show();
        return;
    }
    ShowInterstitialIfLoaded();
}

// No reward is granted and nothing waits for the video: the caller moves on at once.
void ADSControl::HandleShowResult(ShowResult) {}

void ADSControl::ShowBannerAd() {
    UseClass();
    if (!adsOff) RequestBanner();
}

void ADSControl::BannerHide() {
    UseClass();
    if (banner) banner->Hide();
}

void ADSControl::StartBannerSdk() {
    MobileAds::Initialize(appId);
    RequestBanner();  // the first banner ignores the switch, which has not answered yet
    RequestInterstitial();
}

// Always makes a new banner instead of bringing back a hidden one, so ShowBannerAd after
// BannerHide starts another load.
void ADSControl::RequestBanner() {
    if (banner) banner->Destroy();
    banner = std::make_shared<BannerView>(GameConfig::Current().bannerUnitId, AdSize::Banner,
                                          AdPosition::BottomLeft);
    banner->LoadAd(CreateAdRequest());  // it shows by itself once loaded
}

void ADSControl::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_shared<InterstitialAd>(GameConfig::Current().interstitialUnitId);
    interstitial->LoadAd(CreateAdRequest());
    // The handlers capture a Ref and not a bare this, because the ad is held by a static pointer
    // and can outlast the component. When get() returns null, the event is dropped.
    Ref<ADSControl> self(this);
    interstitial->OnAdClosed += [self](const void* sender, const AdEventArgs& args) {
        if (ADSControl* c = self.get()) c->HandleOnAdClosed(sender, args);
    };
    interstitial->OnAdOpening += [self](const void* sender, const AdEventArgs& args) {
        if (ADSControl* c = self.get()) c->HandleOnAdOpened(sender, args);
    };
}

AdRequest ADSControl::CreateAdRequest() {
    return AdRequest::Builder().Build();
}

void ADSControl::HandleOnAdOpened(const void*, const AdEventArgs&) {
    // Time scale and volume are global, so HandleOnAdClosed has to restore both; without it the
    // game would stay frozen and silent.
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
}

void ADSControl::HandleOnAdClosed(const void*, const AdEventArgs&) {
    RequestInterstitial();
    // Always back to full speed and sound, also when a window had paused the game before.
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
}

// Runs as a sequence, suspended at co_await until the request ends, so callers may show ads before
// the answer is in. A network error sets adsOff to false, while an empty or HTML answer leaves it
// as it was.
Sequence ADSControl::CheckAdSwitch() {
    const GameConfig& config = GameConfig::Current();
    HttpOptions options;
    options.caBundlePath = config.caBundlePath;
    options.connectTimeout = config.adSwitchTimeoutSeconds;
    options.totalTimeout = config.adSwitchTimeoutSeconds;
    std::shared_ptr<HttpRequest> request = HttpRequest::Get(adSwitchUrl, options);
    co_await request->Wait();
    if (request->isNetworkError()) {
        Log::Info(request->error());
        adsOff = false;
        co_return;
    }
    const std::string& text = request->text();
    Log::Info(text);
    // An empty page or an HTML page (the host's error page, say) says nothing about the switch.
    if (text.empty() || text.find("!DOCTYPE") != std::string::npos ||
        text.find("!doctype") != std::string::npos) {
        Log::Info("Break");
        co_return;
    }
    // The match is exact: "off" turns advertising off, while "OFF" or "off" followed by a line
    // break leaves it on.
    adsOff = text == "off";
}

QM_COMPONENT(ADSControl, r.Field("appId", &ADSControl::appId));
