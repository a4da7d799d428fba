#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/NetSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/ads/ADSControl.h"
#include "game/core/GameConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// A headless runtime with the web-request and ads services, the game configuration of the test
// and the controller's process-wide state reset; the game's log lines are captured.
// The switch page host defaults to a reserved name that never resolves.
class AdsTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetController();
        Time::SetTimeScale(1.0f);
        AudioListener::SetVolume(1.0f);
        log.emplace();
        config = GameConfig::Load(QUILLMOOR_SOURCE_DIR "/assets", "");
        config.adSwitchHost = "switch.quillmoor.invalid";
        config.adSimulation.loadLatencySeconds = 1.0f;
        config.adSimulation.latencyJitter = 0.0f;
        config.adSimulation.fillRate = 1.0f;
        config.adSimulation.headlessCloseSeconds = 5.0f;
    }
    void TearDown() override {
        ResetController();
        world.reset();
        log.reset();
        GameConfig::Use(GameConfig::Load(QUILLMOOR_SOURCE_DIR "/assets", ""));
        Time::SetTimeScale(1.0f);
        AudioListener::SetVolume(1.0f);
    }
    static void ResetController() {
        ADSControl::adSwitchUrl.clear();
        ADSControl::adsOff = false;
        ADSControl::banner.reset();
        ADSControl::interstitial.reset();
        ADSControl::rewardResultCallback = nullptr;
    }

    // Starts the run with the configuration as the test left it.
    void Boot() {
        GameConfig::Use(config);
        world = std::make_unique<TestWorld>();
        world->runtime().AddSystem(std::make_unique<NetSystem>());
        ads = &world->runtime().AddSystem(std::make_unique<AdsSystem>(config.adSimulation, 1, true));
    }
    ADSControl* CreateController() {
        GameObject* obj = GameObject::Create("ADSControl");
        return obj->AddComponent<ADSControl>();
    }
    void Frames(int n) { world->Frames(n); }
    void Seconds(double s) { world->Seconds(s); }
    // Runs frames (with a little real time for the loopback server) until done() or 15 s.
    int FramesUntil(const std::function<bool()>& done) {
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world->Frames(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    AdNetwork& network() { return ads->network(); }

    static std::vector<std::string>& Lines() { return LogCapture::Lines(); }

    GameConfig config;
    std::unique_ptr<TestWorld> world;
    AdsSystem* ads = nullptr;
    std::optional<LogCapture> log;
};

}  // namespace qm::test
