#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// Every house is won by its bot through the real game, the enemy on its round, in three minutes
// of game time at most (the run stops there), each in a process and a data folder of its own:
// the win is on disk once the process has gone. House 7 is won both of its ways.
struct HouseWin {
    int level;
    std::string bot;  // assets/bots/<bot>.json
};

std::vector<HouseWin> Wins() {
    std::vector<HouseWin> wins;
    for (int level = 1; level <= 15; ++level) wins.push_back({level, "level" + std::to_string(level)});
    wins.push_back({7, "level7_loot"});
    return wins;
}

class LevelWin : public ::testing::TestWithParam<HouseWin> {};

TEST_P(LevelWin, TheBotWinsWithinThreeMinutesAndTheProgressIsStored) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    const int level = GetParam().level;
    const std::string bot = "assets/bots/" + GetParam().bot + ".json";
    TempDir dir;
    GameRunOptions options;
    options.limitSeconds = 600;  // wall clock, for a slow sanitizer build; game time is capped below
    GameRun run = RunGame({"--headless", "--scene", std::to_string(level), "--bot", bot, "--data-dir",
                           dir.path() + "/data", "--seconds", "180"},
                          options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("bot: " + bot + ": all "), std::string::npos) << run.output;
    SettingsStore stored(dir.path() + "/data");
    EXPECT_EQ(stored.GetInt("CompletedLevels"), level);
}

void PrintTo(const HouseWin& win, std::ostream* os) { *os << win.bot; }

INSTANTIATE_TEST_SUITE_P(Houses, LevelWin, ::testing::ValuesIn(Wins()),
                         [](const ::testing::TestParamInfo<HouseWin>& info) {
                             std::string name = info.param.bot;
                             name[0] = 'L';
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace qm::test
