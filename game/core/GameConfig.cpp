/*
 * Builds the game's settings by laying JSON files over the field defaults, so a key in a later
 * file replaces the same key from an earlier one. Merge does the work for one file: it finds each
 * key in a table that points at the field to fill, and throws with the file and key at the first
 * thing it cannot accept. Load decides the order of the files. Current and Use share one
 * process-wide copy, which Current fills on first use if Use has not set it before.
 */
#include "game/core/GameConfig.h"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/scene/Assets.h"
#include "engine/scene/JsonFile.h"

#include <nlohmann/json.hpp>

namespace qm {

namespace {

// The static sits inside a function so that it exists from the first call on, even one made while
// other static objects are being set up. It stays empty until Use or the first Current.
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

// The range is tested on the double, before narrowing, so a number too big for a float is refused
// and never converted. A fillRate of 1.5 lies outside 0 to 1 and throws.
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

// Fields are written as the keys are read, so a throw halfway leaves the earlier keys applied.
// Load is unaffected because it merges into a local object that the exception discards.
void GameConfig::Merge(const std::string& file) {
    // A folder, a huge or deeply nested file, a number like 1e400: one error naming the file.
    const nlohmann::json root = JsonFile::Read(file, file);
    if (!root.is_object()) throw std::runtime_error(file + ": expected an object of settings");
    // Every key, with where it goes; numbers with their range.
    struct Number {
        float* value;
        float lo, hi;
    };
    AdSimulationOptions& a = adSimulation;
    const std::map<std::string, std::string*> texts = {
        {"appId", &appId},
        {"adsGameId", &adsGameId},
        {"bannerUnitId", &bannerUnitId},
        {"interstitialUnitId", &interstitialUnitId},
        {"adSwitchHost", &adSwitchHost},
        {"caBundlePath", &caBundlePath},
        {"storeRateUrl", &storeRateUrl},
        {"storeOtherAppsUrl", &storeOtherAppsUrl},
    };
    const std::map<std::string, Number> numbers = {
        {"adSwitchTimeoutSeconds", {&adSwitchTimeoutSeconds, 0.1f, 600.0f}},
        {"adSimulation.loadLatencySeconds", {&a.loadLatencySeconds, 0.0f, 600.0f}},
        {"adSimulation.latencyJitter", {&a.latencyJitter, 0.0f, 1.0f}},
        {"adSimulation.fillRate", {&a.fillRate, 0.0f, 1.0f}},
        {"adSimulation.serviceFillRate", {&a.serviceFillRate, 0.0f, 1.0f}},
        {"adSimulation.retrySeconds", {&a.retrySeconds, 0.0f, 3600.0f}},
        {"adSimulation.videoSeconds", {&a.videoSeconds, 0.0f, 600.0f}},
        {"adSimulation.skipAfterSeconds", {&a.skipAfterSeconds, 0.0f, 600.0f}},
        {"adSimulation.headlessCloseSeconds", {&a.headlessCloseSeconds, 0.0f, 600.0f}},
    };
    // One lookup serves both levels: a nested key arrives with its group in front, so
    // {"adSimulation": {"fillRate": 0.5}} is looked up as "adSimulation.fillRate".
    auto read = [&](const std::string& key, const nlohmann::json& value) {
        if (auto t = texts.find(key); t != texts.end()) {
            ReadText(value, file, key, *t->second);
        } else if (auto n = numbers.find(key); n != numbers.end()) {
            ReadNumber(value, file, key, *n->second.value, n->second.lo, n->second.hi);
        } else {
            Fail(file, key, "unknown setting");
        }
    };
    for (const auto& [key, value] : root.items()) {
        // Skipped at the top level only; inside adSimulation the same key is looked up as
        // "adSimulation.comment" and refused as unknown.
        if (key == "comment") continue;
        if (key == "adSimulation") {
            if (!value.is_object()) Fail(file, key, "expected an object");
            for (const auto& [k, v] : value.items()) read("adSimulation." + k, v);
        } else {
            read(key, value);
        }
    }
    // Checked only when this file sets the host, so a file is not blamed for a value that came
    // from an earlier one.
    if (root.contains("adSwitchHost")) CheckHost(file, adSwitchHost);
}

GameConfig GameConfig::Load(const std::string& assetsDir, const std::string& dataDir,
                            const std::string& overrideFile) {
    GameConfig config;
    config.Merge(assetsDir + "/config/game.json");
    if (!dataDir.empty()) {
        const std::string user = dataDir + "/game.json";
        std::error_code ec;
        // The form with an error code keeps a failed check from throwing here.
        if (std::filesystem::exists(user, ec)) config.Merge(user);
    }
    if (!overrideFile.empty()) config.Merge(overrideFile);
    return config;
}

const GameConfig& GameConfig::Current() {
    // The fallback load can throw just as Load does, and it takes neither a data folder nor an
    // override file.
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
