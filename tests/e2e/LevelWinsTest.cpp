#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// Every house is won by its bot through the real game, the enemy on its round, in three minutes
// of game time at most (the run stops there), each in a process and a data folder of its own:
// the win is on disk once the process has gone.
class LevelWin : public ::testing::TestWithParam<int> {};

TEST_P(LevelWin, TheBotWinsWithinThreeMinutesAndTheProgressIsStored) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    const int level = GetParam();
    const std::string bot = "assets/bots/level" + std::to_string(level) + ".json";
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

INSTANTIATE_TEST_SUITE_P(Houses, LevelWin, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace qm::test
