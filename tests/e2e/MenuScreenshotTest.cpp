#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/support/GameProcess.h"
#include "tests/support/PixelCounts.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// The main menu of a player who chose `language`, as a 1280x720 picture.
PngFile MenuShot(const TempDir& dir, int language) {
    const std::string data = dir.path() + "/data" + std::to_string(language);
    std::filesystem::create_directories(data);
    std::ofstream(data + "/settings.json")
        << R"({"version": 1, "ints": {"1stTimeInGame": 1, "Language": )" << language
        << R"(}, "floats": {"MusicVolume": 1.0, "Sensitivity": 4.9, "Volume": 1.0}})";
    const std::string png = dir.path() + "/menu" + std::to_string(language) + ".png";
    GameRunOptions windowed;
    windowed.offscreen = true;
    windowed.limitSeconds = 60;
    GameRun run = RunGame({"--scene", "MainMenu", "--frames", "20", "--data-dir", data, "--screenshot", png}, windowed);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return PngFile::Read(png);
}

TEST(MenuScreenshot, TheMainMenuDrawsItsButtonsInTheChosenLanguage) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    const PngFile english = MenuShot(dir, 0);
    const PngFile russian = MenuShot(dir, 1);
    ASSERT_EQ(english.width, 1280);
    ASSERT_EQ(english.height, 720);
    // The Play button (150..550 x 254..326 on a 1280x720 window) is the menu's blood red...
    const int buttonArea = 400 * 72;
    EXPECT_GT(CountNear(english, 150, 254, 550, 326, 0x7b, 0x1d, 0x24, 24), buttonArea / 2);
    // ...with a light label on it, and the title above is drawn in light ink on the dark wall.
    EXPECT_GT(CountNear(english, 250, 270, 450, 310, 0xef, 0xe6, 0xd6, 60), 100);
    EXPECT_GT(CountNear(english, 150, 70, 750, 170, 0xde, 0xd3, 0xc1, 60), 1000);
    // The labels follow the language: "Play" and "Играть" differ; the title does not.
    EXPECT_GT(Differences(english, russian, 150, 254, 550, 326), 200);
    EXPECT_EQ(Differences(english, russian, 150, 60, 750, 175), 0);
}

}  // namespace
}  // namespace qm::test
