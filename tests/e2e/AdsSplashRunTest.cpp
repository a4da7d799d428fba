#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// Index of the first line containing `part` at or after `from`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& part, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return -1;
}

// A headless run from the splash scene with the switch page on a loopback HTTPS server:
// the trace shows the advertising start-up in the order the game does it.
TEST(AdsSplashRun, TraceShowsTheSwitchRequestTheFirstAdsAndTheMainMenu) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    TempDir dir;
    LoopbackHttpServer server(LoopbackHttpServer::Tls::Trusted, {{"/quillmoor_0202_android.html", 200, "on"}},
                              {}, dir.path());
    const std::string config = dir.path() + "/game.json";
    std::ofstream(config) << R"({"adSwitchHost": "127.0.0.1:)" << server.port() << R"(", "caBundlePath": ")"
                          << server.caBundle() << R"("})";
    // Headless frames run far faster than the wall clock while the page is fetched in real time:
    // 3000 frames (well past the menu) leave the exchange time to finish in a release build too.
    GameRun run = RunGame({"--headless", "--frames", "3000", "--trace", "--seed", "5", "--data-dir",
                           dir.path() + "/data", "--config", config});
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 0) << out;
    const std::vector<std::string> lines = Lines(out);

    const int request = Find(lines, "net: GET https://127.0.0.1:" + std::to_string(server.port()) +
                                        "/quillmoor_0202_android.html");
    const int bannerRequest = Find(lines, "ads: banner request", request);
    const int interstitialRequest = Find(lines, "ads: interstitial request", bannerRequest);
    const int loaded = Find(lines, "ads: banner loaded", bannerRequest);
    const int visible = Find(lines, "ads: banner visible at the bottom left, 320x50", loaded);
    const int menu = Find(lines, "\"MainMenu\" loaded at frame 180", visible);
    EXPECT_GE(request, 0) << out;
    EXPECT_GT(bannerRequest, request) << out;
    EXPECT_GT(interstitialRequest, bannerRequest) << out;
    EXPECT_GT(loaded, interstitialRequest) << out;
    EXPECT_GT(visible, loaded) << out;
    EXPECT_GT(menu, visible) << out;
    // The page answered "on": the game's log has the page text, advertising stays on.
    EXPECT_GE(Find(lines, "net: done"), 0) << out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "on"), lines.end()) << out;
    EXPECT_EQ(Find(lines, "Break"), -1);
}

}  // namespace
}  // namespace qm::test
