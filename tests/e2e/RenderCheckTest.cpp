#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// The renderer's check scene (assets/scenes/checks/render_check.json) played in a window and
// saved with --screenshot: lit boxes in fog under interface texts in three scripts, a half-filled
// image and a slider at a quarter. The probes are where the scene puts things at 1280 x 720.
struct Rgb {
    int r, g, b;
};

Rgb At(const PngFile& png, int x, int y) {
    const uint8_t* p = png.At(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Pixels of a text line's box bright enough to be glyphs.
int BrightPixels(const PngFile& png, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Luma(At(png, x, y)) > 200.0f ? 1 : 0;
    return n;
}

void CheckPicture(const PngFile& png) {
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // Far away everything is the fog colour (0.1, 0.12, 0.16), the far box included.
    const Rgb fog{26, 31, 41};
    EXPECT_TRUE(Near(At(png, 1000, 240), fog, 8));
    EXPECT_TRUE(Near(At(png, 760, 300), fog, 8));  // the floor's far end
    EXPECT_TRUE(Near(At(png, 700, 250), fog, 8));  // the far box, 55 m out
    // The near box under the lamp: its lit front is far brighter than the fog.
    EXPECT_GT(Luma(At(png, 450, 380)), 140.0f);
    // The three lines are drawn, and they are different words.
    int latin = BrightPixels(png, 40, 30, 740, 90);
    int cyrillic = BrightPixels(png, 40, 100, 740, 160);
    int greek = BrightPixels(png, 40, 170, 740, 230);
    EXPECT_GT(latin, 400);
    EXPECT_GT(cyrillic, 400);
    EXPECT_GT(greek, 400);
    EXPECT_NE(latin, cyrillic);
    EXPECT_NE(cyrillic, greek);
    // The image is filled from its left edge to its middle, not beyond.
    const Rgb green{26, 204, 51};
    EXPECT_TRUE(Near(At(png, 850, 580), green, 12));
    EXPECT_TRUE(Near(At(png, 1030, 580), green, 12));
    EXPECT_FALSE(Near(At(png, 1050, 580), green, 40));
    EXPECT_FALSE(Near(At(png, 1230, 580), green, 40));
    // The slider at a quarter: its fill lighter than the rest of the bar.
    EXPECT_GT(Luma(At(png, 880, 660)), Luma(At(png, 1150, 660)) + 60.0f);
}

PngFile Shoot(const TempDir& dir, bool offscreen) {
    const std::string shot = dir.path() + "/check.png";
    GameRunOptions options;
    options.offscreen = offscreen;
    options.limitSeconds = 60;
    GameRun run = RunGame({"--scene-file", "scenes/checks/render_check.json", "--frames", "5", "--size", "1280x720",
                           "--screenshot", shot, "--data-dir", dir.path() + "/data"},
                          options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return PngFile::Read(shot);
}

TEST(RenderCheck, OffscreenWindowShowsFogLightTextsFillAndSlider) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    CheckPicture(Shoot(dir, true));
}

TEST(RenderCheck, VirtualDisplayWindowShowsTheSame) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command runs this under a virtual one)";
    TempDir dir;
    CheckPicture(Shoot(dir, false));
}

}  // namespace
}  // namespace qm::test
