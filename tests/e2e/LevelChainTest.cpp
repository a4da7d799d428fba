#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

using nlohmann::json;

// The fifteen per-level bots, unchanged, one after the other in one process: each house is won,
// its win window's Continue goes through the loading screen to the next house, and that house's
// bot plays it as it does on its own. Random numbers start afresh with every house, so what the
// houses before it drew does not re-time its enemy.
json ChainOfAllHouses() {
    json steps = json::array();
    for (int level = 1; level <= 15; ++level) {
        const std::string file = QUILLMOOR_SOURCE_DIR "/assets/bots/level" + std::to_string(level) + ".json";
        std::ifstream in(file);
        const json bot = json::parse(in);
        if (level > 1) {
            steps.push_back({{"expect", {{"scene", "Loading"}}}, {"within", 2}});
            steps.push_back({{"expect", {{"scene", std::to_string(level)}}}, {"within", 60}});
            // On its own a bot begins in the scene's second frame, after the start-up hooks.
            steps.push_back({{"wait", 0.01}});
        }
        for (const json& s : bot["steps"]) steps.push_back(s);
        if (level == 15) break;
        steps.push_back({{"expect", {{"object", "ContinueButton"}}}, {"within", 15}});
        steps.push_back({{"expect", {{"ad", "fullScreen"}, {"shown", false}}}, {"within", 30}});
        steps.push_back({{"pressButton", "ContinueButton"}});
    }
    return {{"comment", "all fifteen houses through Continue"}, {"steps", steps}};
}

TEST(LevelChain, AllFifteenHousesAreWonOneAfterTheOtherThroughContinue) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    const std::string script = dir.path() + "/chain.json";
    std::ofstream(script) << ChainOfAllHouses().dump(1);
    GameRunOptions options;
    options.limitSeconds = 1500;  // wall clock, for a slow sanitizer build
    GameRun run = RunGame({"--headless", "--scene", "1", "--bot", script, "--data-dir", dir.path() + "/data",
                           "--seconds", "3600"},
                          options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("bot: " + script + ": all "), std::string::npos) << run.output;
    SettingsStore stored(dir.path() + "/data");
    EXPECT_EQ(stored.GetInt("CompletedLevels"), 15);
}

}  // namespace
}  // namespace qm::test
