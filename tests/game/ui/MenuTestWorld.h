#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/Advertisement.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/ads/ADSControl.h"
#include "game/core/GameConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// What the game asked of the two ad SDKs, read from the simulated network's trace lines.
struct AdCalls {
    int bannerRequests = 0;  // ShowBannerAd that reached the SDK (adsOff clear)
    int bannerHides = 0;     // BannerHide
    int simpleAds = 0;       // ShowSimpleAd: the default placement, or the interstitial after it
    int rewardedVideos = 0;  // ShowRewardedVideo with the rewarded placement ready
    bool operator==(const AdCalls&) const = default;
};

inline void PrintTo(const AdCalls& c, std::ostream* os) {
    *os << "{banner " << c.bannerRequests << ", hide " << c.bannerHides << ", simple " << c.simpleAds
        << ", rewarded " << c.rewardedVideos << "}";
}

// A headless world with the settings store, input, interface and ad services. The ad network
// has both placements ready and a loaded interstitial, so every show the game asks for leaves a
// trace line (a second ShowSimpleAd while the first ad is open still reaches the interstitial).
class MenuTestWorld {
public:
    explicit MenuTestWorld(uint64_t seed = 1, std::string settingsDir = "") : world(seed) {
        Input::Reset();
        VirtualInput::Reset();
        TouchPadInput::Reset();
        Screen::SetSize(1280, 720);
        ResetAds();
        Time::SetTimeScale(1.0f);
        AudioListener::SetVolume(1.0f);
        GameConfig::Use(GameConfig::Load(QUILLMOOR_SOURCE_DIR "/assets", ""));
        Runtime& rt = world.runtime();
        store = &rt.AddSystem(
            std::make_unique<SettingsStore>(settingsDir.empty() ? world.dataDir() : settingsDir));
        Settings::Use(store);
        rt.AddSystem(std::make_unique<InputSystem>());
        ui = &rt.AddSystem(std::make_unique<UISystem>());
        AdSimulationOptions o;
        o.loadLatencySeconds = 0.5f;
        o.latencyJitter = 0.0f;
        o.fillRate = 1.0f;
        o.headlessCloseSeconds = 1.0f;
        ads = &rt.AddSystem(std::make_unique<AdsSystem>(o, seed, true));
    }
    ~MenuTestWorld() {
        ResetAds();
        Time::SetTimeScale(1.0f);
        AudioListener::SetVolume(1.0f);
        Input::Reset();
    }

    // Both SDKs started, both placements ready, a banner up and an interstitial loaded.
    void ReadyAds() {
        Advertisement::Initialize("test", false);
        MobileAds::Initialize("test");
        ADSControl::ShowBannerAd();
        ADSControl::interstitial = std::make_shared<InterstitialAd>(GameConfig::Current().interstitialUnitId);
        ADSControl::interstitial->LoadAd(AdRequest::Builder().Build());
        world.Seconds(0.6);
        network().SetPlacementReady(AdNetwork::defaultPlacement, true);
        network().SetPlacementReady(AdNetwork::rewardedPlacement, true);
        Lines().clear();
    }
    AdCalls Calls() const {
        AdCalls c;
        for (const std::string& l : Lines()) {
            if (Starts(l, "ads: banner request unit")) ++c.bannerRequests;
            if (Starts(l, "ads: banner hide unit")) ++c.bannerHides;
            if (Starts(l, "ads: interstitial show unit") ||
                (Starts(l, "ads: placement show ") && !Starts(l, "ads: placement show rewardedVideo")))
                ++c.simpleAds;
            if (Starts(l, "ads: placement show rewardedVideo")) ++c.rewardedVideos;
        }
        return c;
    }
    void ForgetCalls() { Lines().clear(); }
    AdNetwork& network() { return ads->network(); }

    // An interface canvas at the reference resolution.
    GameObject* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* obj = GameObject::Create(name);
        obj->AddComponent<Canvas>();
        return obj;
    }
    // A button (with a rect) whose first child is its mark.
    Button* MakeMarkedButton(const std::string& name, GameObject& parent) {
        GameObject* obj = GameObject::Create(name, &parent.transform());
        obj->AddComponent<UIRect>();
        GameObject::Create(name + "Mark", &obj->transform());
        return obj->AddComponent<Button>();
    }
    static bool MarkShown(const Button& b) { return b.transform().GetChild(0)->gameObject().activeSelf(); }

    static std::vector<std::string>& Lines() { return LogCapture::Lines(); }

    TestWorld world;
    LogCapture log{true};  // trace lines too; after the world, so its teardown is not kept
    SettingsStore* store = nullptr;
    UISystem* ui = nullptr;
    AdsSystem* ads = nullptr;

private:
    // Trace lines read "[trace] ads: ...".
    static bool Starts(const std::string& s, const char* prefix) {
        return s.rfind(std::string("[trace] ") + prefix, 0) == 0;
    }
    static void ResetAds() {
        ADSControl::adsOff = false;
        ADSControl::banner.reset();
        ADSControl::interstitial.reset();
        ADSControl::rewardResultCallback = nullptr;
    }
};

}  // namespace qm::test
