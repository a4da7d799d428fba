// The command line and the files it names, as a player meets them: a bad value stops the game
// at once with exit code 2 and one line naming the option and why; a file option naming a
// folder or a faulty file stops it with one line naming that file.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

struct BadOption {
    std::vector<std::string> args;
    const char* says;  // the one line of output contains this
};

// Each case starts the game afresh. Several values sit just past a limit: 100000001 frames, or a
// seed of 2^64, one more than 64 bits hold. Others are refused for their form alone: 0x1p-1 is
// 0.5, which lies within the scale's range.
TEST(CommandLine, BadNumbersExitWithCodeTwoAndOneLine) {
    const BadOption cases[] = {
        {{"--frames", "nan"}, "--frames: expected a whole number from 0 to 100000000, got \"nan\""},
        {{"--frames", "inf"}, "--frames: expected a whole number"},
        {{"--frames", "1e30"}, "--frames: expected a whole number"},
        {{"--frames", "1.9"}, "--frames: expected a whole number"},
        {{"--frames", "0x10"}, "--frames: expected a whole number"},
        {{"--frames", "-5"}, "--frames: expected a whole number"},
        {{"--frames", " 5"}, "--frames: expected a whole number"},
        {{"--frames", "100000001"}, "--frames: expected a whole number from 0 to 100000000"},
        {{"--seconds", "nan"}, "--seconds: expected a number from 0 to 1000000"},
        {{"--seconds", "1e30"}, "--seconds: expected a number from 0 to 1000000"},
        {{"--seed", "1.5"}, "--seed: expected a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        {{"--render-scale", "nan"}, "--render-scale: expected a number from 0.25 to 1, got \"nan\""},
        {{"--render-scale", "0x1p-1"}, "--render-scale: expected a number from 0.25 to 1"},
        {{"--size", "1e10x1e10"}, "--size: expected WIDTHxHEIGHT in whole pixels from 160x120 to 7680x4320"},
        {{"--size", "10000x720"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "1280.5x720"}, "--size: expected WIDTHxHEIGHT"},
        {{"--frames"}, "option --frames needs a value"},
    };
    for (const BadOption& c : cases) {
        std::vector<std::string> args = {"--headless"};
        // The case's arguments go last, so that a lone --frames really has nothing after it.
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Names the failing case by its bad value, or by the option itself when the value is
        // missing.
        SCOPED_TRACE(args.back());
        const GameRun run = RunGame(args, {.limitSeconds = 30});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        const std::vector<std::string> lines = Lines(run.output);
        // Must be an ASSERT because lines[0] is read next. A failure here also ends the test
        // before the remaining cases.
        ASSERT_EQ(lines.size(), 1u) << run.output;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

// The counterpart to the refusals above: the seed is the largest accepted value, and the other
// numbers lie inside their ranges.
TEST(CommandLine, GoodNumbersRun) {
    TempDir data;
    const GameRun run = RunGame({"--headless", "--frames", "3", "--seed", "18446744073709551615",
                                 "--render-scale", "0.5", "--size", "640x480", "--data-dir", data.path()},
                                {.limitSeconds = 60});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(CommandLine, FileOptionsNamingAFolderOrAFaultyFileStopTheStart) {
    TempDir dir;
    // A folder with a file's name, so the extension alone cannot tell the two apart.
    std::filesystem::create_directories(dir.path() + "/folder.json");
    struct Case {
        std::vector<std::string> args;
        // Owns its text, unlike the pointer in BadOption, because some messages are built from the
        // temporary path at run time.
        std::string says;
    };
    const Case cases[] = {
        {{"--scene-file", "scenes"}, "scenes: is a folder, not a file"},
        {{"--scene-file", "scenes/none.json"}, "scenes/none.json: cannot open file"},
        {{"--config", dir.path() + "/folder.json"}, dir.path() + "/folder.json: is a folder, not a file"},
        {{"--bot", dir.path() + "/folder.json"}, dir.path() + "/folder.json: is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // If a bad file option were ignored, the game would have just five frames to run, and a
        // normal exit would then fail the check for a nonzero code.
        std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", dir.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = RunGame(args, {.limitSeconds = 60});
        // The exact code is left open here, apart from 0 and -1.
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.exitCode, -1) << run.output;
        // Searches the whole output, so other lines may surround the message, whereas the number
        // cases allow just one.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace qm::test
