#pragma once

#include <string>

#include "engine/ads/AdSimulationOptions.h"

namespace qm {

// Deployment settings of the game: advertising identifiers, the host of the remote ad switch
// page, the store links of the menus and the simulated ad network. Read from
// assets/config/game.json, then overridden key by key by <data folder>/game.json (when present)
// and by the file given with --config (docs/configuration.md).
class GameConfig {
public:
    std::string appId;      // banner SDK application id
    std::string adsGameId;  // engine ad service game id
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string adSwitchHost;              // host[:port] of the switch page, fetched over https
    std::string caBundlePath;              // authorities trusted for the switch page; empty = the system's
    float adSwitchTimeoutSeconds = 20.0f;  // connect and total limit of the switch page request
    std::string storeRateUrl;              // the menus' "rate" button
    std::string storeOtherAppsUrl;         // the menus' "other games" button
    AdSimulationOptions adSimulation;

    static constexpr const char* adSwitchPath = "/quillmoor_0202_android.html";
    std::string AdSwitchUrl() const { return "https://" + adSwitchHost + adSwitchPath; }

    // Throws std::runtime_error naming the file and key of a bad value, an unknown key or an
    // unreadable file. A missing data-folder file is no error; a missing --config file is.
    static GameConfig Load(const std::string& assetsDir, const std::string& dataDir,
                           const std::string& overrideFile = "");
    // Applies one file's keys over this configuration.
    void Merge(const std::string& file);

    // The configuration of the run; the shipped file alone until Use is called.
    static const GameConfig& Current();
    static void Use(GameConfig config);
};

}  // namespace qm
