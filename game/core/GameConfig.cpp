#include "game/core/GameConfig.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/scene/Assets.h"

#include <nlohmann/json.hpp>

namespace qm {

namespace {

std::optional<GameConfig>& Active() {
    static std::optional<GameConfig> config;
    return config;
}

[[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& why) {
    throw std::runtime_error(file + ": \"" + key + "\": " + why);
}

void ReadText(const nlohmann::json& j, const std::string& file, const std::string& key, std::string& out) {
    if (!j.is_string()) Fail(file, key, "expected text");
    out = j.get<std::string>();
}

void ReadNumber(const nlohmann::json& j, const std::string& file, const std::string& key, float& out,
                float lo, float hi) {
    if (!j.is_number()) Fail(file, key, "expected a number");
    const double v = j.get<double>();
    if (v < lo || v > hi)
        Fail(file, key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    out = static_cast<float>(v);
}

// The switch page's address is built from the host; a host that carried a path, query or
// credentials would fetch some other page.
void CheckHost(const std::string& file, const std::string& host) {
    if (host.empty() || host.find_first_of("/?#@\\ \t\r\n") != std::string::npos)
        Fail(file, "adSwitchHost", "expected a host name, optionally with :port");
}

}  // namespace

void GameConfig::Merge(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    if (!root.is_object()) throw std::runtime_error(file + ": expected an object of settings");
    for (const auto& [key, value] : root.items()) {
        if (key == "comment") continue;
        if (key == "appId")
            ReadText(value, file, key, appId);
        else if (key == "adsGameId")
            ReadText(value, file, key, adsGameId);
        else if (key == "bannerUnitId")
            ReadText(value, file, key, bannerUnitId);
        else if (key == "interstitialUnitId")
            ReadText(value, file, key, interstitialUnitId);
        else if (key == "adSwitchHost") {
            ReadText(value, file, key, adSwitchHost);
            CheckHost(file, adSwitchHost);
        } else if (key == "caBundlePath")
            ReadText(value, file, key, caBundlePath);
        else if (key == "adSwitchTimeoutSeconds")
            ReadNumber(value, file, key, adSwitchTimeoutSeconds, 0.1f, 600.0f);
        else if (key == "storeRateUrl")
            ReadText(value, file, key, storeRateUrl);
        else if (key == "storeOtherAppsUrl")
            ReadText(value, file, key, storeOtherAppsUrl);
        else if (key == "adSimulation") {
            if (!value.is_object()) Fail(file, key, "expected an object");
            AdSimulationOptions& s = adSimulation;
            for (const auto& [k, v] : value.items()) {
                const std::string name = "adSimulation." + k;
                if (k == "loadLatencySeconds")
                    ReadNumber(v, file, name, s.loadLatencySeconds, 0.0f, 600.0f);
                else if (k == "latencyJitter")
                    ReadNumber(v, file, name, s.latencyJitter, 0.0f, 1.0f);
                else if (k == "fillRate")
                    ReadNumber(v, file, name, s.fillRate, 0.0f, 1.0f);
                else if (k == "retrySeconds")
                    ReadNumber(v, file, name, s.retrySeconds, 0.0f, 3600.0f);
                else if (k == "videoSeconds")
                    ReadNumber(v, file, name, s.videoSeconds, 0.0f, 600.0f);
                else if (k == "skipAfterSeconds")
                    ReadNumber(v, file, name, s.skipAfterSeconds, 0.0f, 600.0f);
                else if (k == "headlessCloseSeconds")
                    ReadNumber(v, file, name, s.headlessCloseSeconds, 0.0f, 600.0f);
                else
                    Fail(file, name, "unknown setting");
            }
        } else {
            Fail(file, key, "unknown setting");
        }
    }
}

GameConfig GameConfig::Load(const std::string& assetsDir, const std::string& dataDir,
                            const std::string& overrideFile) {
    GameConfig config;
    config.Merge(assetsDir + "/config/game.json");
    if (!dataDir.empty()) {
        const std::string user = dataDir + "/game.json";
        if (std::filesystem::exists(user)) config.Merge(user);
    }
    if (!overrideFile.empty()) config.Merge(overrideFile);
    return config;
}

const GameConfig& GameConfig::Current() {
    if (!Active()) {
        const std::string root =
            Assets::Root().empty() ? std::string(QUILLMOOR_SOURCE_DIR "/assets") : Assets::Root();
        Active() = Load(root, "");
    }
    return *Active();
}

void GameConfig::Use(GameConfig config) {
    Active() = std::move(config);
}

}  // namespace qm
