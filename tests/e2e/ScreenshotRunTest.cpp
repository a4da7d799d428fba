#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/support/GameProcess.h"
#include "tests/support/PixelCounts.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

const std::string kBots = QUILLMOOR_SOURCE_DIR "/assets/bots/screenshots/";

// One screenshot bot of scripts/screenshots.sh in a window on SDL's offscreen driver, in `dir`
// (where its pictures land) with a fresh data folder there; at most two minutes. Returns the
// exit code (-1 when it did not end) and the run's output in `log`.
int RunShotBot(const std::string& dir, const std::string& bot, const std::vector<std::string>& extra,
               std::string& log) {
    std::vector<std::string> args = {"--bot",  kBots + bot, "--config",   kBots + "ads.config.json", "--seed",
                                     "3",      "--frames",  "200000",     "--data-dir",              dir + "/data"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRunOptions options;
    options.offscreen = true;
    options.workingDir = dir;
    options.outputFile = dir + "/log.txt";
    GameRun run = RunGame(args, options);
    log = run.output;
    return run.exitCode;
}

// The share of a rectangle's pixels within `tolerance` of a colour, 0..1.
double ShareNear(const PngFile& img, int x0, int y0, int x1, int y1, int r, int g, int b,
                 int tolerance = 20) {
    return static_cast<double>(CountNear(img, x0, y0, x1, y1, r, g, b, tolerance)) / ((x1 - x0) * (y1 - y0));
}

// The share of the whole picture darker than a dim candle: no channel above 30.
double DarkShare(const PngFile& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            if (p[0] <= 30 && p[1] <= 30 && p[2] <= 30) ++n;
        }
    return static_cast<double>(n) / (img.width * img.height);
}

// The house ads' colours as the creative view draws them (0.55, 0.06, 0.07 and the badge's
// 0.95, 0.75, 0.2), in 8-bit.
constexpr int kBlood[3] = {140, 15, 18};
constexpr int kBadge[3] = {242, 191, 51};

// The player's way from the splash into level 1: the level's options window brings the bottom
// left banner, its close brings a full-screen interstitial; the bot closes it with its button.
TEST(ScreenshotRun, TheLevelOptionsShowTheBannerAndTheirCloseAnInterstitial) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    std::string log;
    ASSERT_EQ(RunShotBot(dir.path(), "flow.json", {}, log), 0) << log;
    EXPECT_NE(log.find("flow.json: all "), std::string::npos) << log;
    const PngFile level = PngFile::Read(dir.path() + "/level-1.png");
    const PngFile options = PngFile::Read(dir.path() + "/level-options.png");
    const PngFile ad = PngFile::Read(dir.path() + "/interstitial.png");
    ASSERT_EQ(options.width, 1280);
    ASSERT_EQ(options.height, 720);
    ASSERT_EQ(level.width, 1280);
    ASSERT_EQ(ad.width, 1280);

    // The 320 x 50 banner at the bottom left: its blood-red edge and its yellow "Ad" badge...
    EXPECT_GT(ShareNear(options, 0, 672, 5, 718, kBlood[0], kBlood[1], kBlood[2]), 0.9);
    EXPECT_GT(ShareNear(options, 295, 671, 319, 683, kBadge[0], kBadge[1], kBadge[2]), 0.5);
    // ...which the level does not show before its options window opens.
    EXPECT_LT(ShareNear(level, 295, 671, 319, 683, kBadge[0], kBadge[1], kBadge[2]), 0.05);

    // The interstitial darkens the whole window over the lit house and puts its card's red top
    // edge across the middle three fifths.
    EXPECT_GT(DarkShare(ad), 0.85);
    EXPECT_LT(DarkShare(level), 0.6);
    EXPECT_GT(ShareNear(ad, 260, 131, 1020, 136, kBlood[0], kBlood[1], kBlood[2]), 0.9);
    // Its close button's light frame at the top right.
    EXPECT_GT(ShareNear(ad, 1214, 20, 1216, 62, 237, 230, 214, 30), 0.9);
}

// Russian from the settings file, Greek through the menu's own language buttons: the labels
// follow, the title stays.
TEST(ScreenshotRun, TheMainMenuSpeaksTheChosenLanguage) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir russian, greek;
    std::string log;
    std::filesystem::create_directories(russian.path() + "/data");
    std::ofstream(russian.path() + "/data/settings.json")
        << R"({"version":1,"ints":{"Language":1,"1stTimeInGame":1},"floats":{"MusicVolume":1,"Volume":1,"Sensitivity":4.9}})";
    ASSERT_EQ(RunShotBot(russian.path(), "main-menu-ru.json", {"--scene", "MainMenu"}, log), 0) << log;
    ASSERT_EQ(RunShotBot(greek.path(), "main-menu-el.json", {"--scene", "MainMenu"}, log), 0) << log;
    const PngFile ru = PngFile::Read(russian.path() + "/main-menu-ru.png");
    const PngFile el = PngFile::Read(greek.path() + "/main-menu-el.png");
    ASSERT_EQ(ru.width, 1280);
    ASSERT_EQ(el.width, 1280);
    // The Play button (150..550 x 254..326) is the menu's red in both, with other words on it.
    EXPECT_GT(ShareNear(ru, 150, 254, 550, 326, 0x7b, 0x1d, 0x24, 24), 0.5);
    EXPECT_GT(ShareNear(el, 150, 254, 550, 326, 0x7b, 0x1d, 0x24, 24), 0.5);
    EXPECT_GT(Differences(ru, el, 150, 254, 550, 326), 200);
    EXPECT_EQ(Differences(ru, el, 150, 60, 750, 175), 0);
}

}  // namespace
}  // namespace qm::test
