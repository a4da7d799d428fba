#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// The level played through by the repository's bot: key, lock, win; the progress is on disk
// once the process has gone.
TEST(Level1Run, BotOpensTheLockAndTheWinIsStored) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    GameRun run = RunGame({"--headless", "--scene", "1", "--bot", "assets/bots/level1.json", "--data-dir",
                           dir.path() + "/data", "--seconds", "120"});
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 0) << out;
    EXPECT_NE(out.find("bot: assets/bots/level1.json: all 19 steps held"), std::string::npos) << out;
    SettingsStore stored(dir.path() + "/data");
    EXPECT_TRUE(stored.HasKey("CompletedLevels"));
    EXPECT_EQ(stored.GetInt("CompletedLevels"), 1);
}

TEST(Level1Run, AFailingStepExitsNonZeroWithOneLineNamingIt) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    const std::string bot = dir.path() + "/bot.json";
    std::ofstream(bot) << R"({"steps": [{"wait": 0.5}, {"press": "lockButton"}]})";
    GameRun run =
        RunGame({"--headless", "--scene", "1", "--bot", bot, "--data-dir", dir.path() + "/data", "--seconds", "30"});
    const std::string& out = run.output;
    EXPECT_NE(run.exitCode, 0);
    const std::string line = "step 2 ({\"press\":\"lockButton\"}) failed: \"lockButton\" is not shown";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    SettingsStore stored(dir.path() + "/data");
    EXPECT_EQ(stored.GetInt("CompletedLevels"), 0);
}

// The level in a window (a virtual display under the test command): the lit house fills the
// view and the on-screen controls are drawn over it.
TEST(Level1Run, WindowedScreenshotShowsTheLitHouseAndTheControls) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (the test command runs this under a virtual one)";
    TempDir dir;
    const std::string shot = dir.path() + "/level1.png";
    GameRun run = RunGame(
        {"--scene", "1", "--frames", "240", "--size", "1280x720", "--screenshot", shot, "--data-dir", dir.path() + "/data"});
    const std::string& out = run.output;
    ASSERT_EQ(run.exitCode, 0) << out;
    PngFile png = PngFile::Read(shot);
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    auto luma = [&](int x, int y) {
        const uint8_t* p = png.At(x, y);
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    };
    // The house: most of the view is lit wall, floor and ceiling, not the night outside.
    int lit = 0, samples = 0;
    for (int y = 40; y < 680; y += 16)
        for (int x = 40; x < 1240; x += 16, ++samples)
            if (luma(x, y) > 18.0f) ++lit;
    EXPECT_GT(lit, samples / 2) << "lit " << lit << " of " << samples;
    // The hall's lamp lights the room ahead: the middle of the view is well above the night.
    float sum = 0.0f;
    int count = 0;
    for (int y = 250; y < 470; y += 8)
        for (int x = 400; x < 880; x += 8)
            if (std::abs(x - 640) > 8 || std::abs(y - 360) > 8) {
                sum += luma(x, y);
                ++count;
            }
    EXPECT_GT(sum / count, 35.0f);
    // The on-screen controls: the move joystick's ring at the bottom left is lighter than the
    // floor around it (canvas units equal pixels at 1280 x 720).
    const float stick = luma(165, 720 - 165 - 100);
    const float besideStick = luma(165, 720 - 165 - 130);
    EXPECT_GT(stick, besideStick + 10.0f);
    // The crosshair at the centre.
    EXPECT_GT(luma(640, 360), 120.0f);
}

}  // namespace
}  // namespace qm::test
