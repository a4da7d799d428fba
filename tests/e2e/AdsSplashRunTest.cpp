#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

extern char** environ;

namespace qm::test {
namespace {

// Runs the game executable with the arguments, its output into a file; at most 60 s.
std::string RunGame(const std::vector<std::string>& args, const std::string& outFile, int& exitCode) {
    const char* bin = std::getenv("QUILLMOOR_BIN");
    if (!bin) return "";
    std::vector<std::string> all = {bin};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, bin, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "";
    int status = 0;
    bool exited = false;
    for (int i = 0; i < 6000 && !exited; ++i) {
        exited = waitpid(pid, &status, WNOHANG) == pid;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    exitCode = exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outFile);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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
    int exitCode = -1;
    const std::string out = RunGame({"--headless", "--frames", "200", "--trace", "--seed", "5", "--data-dir",
                                     dir.path() + "/data", "--config", config},
                                    dir.path() + "/out.txt", exitCode);
    EXPECT_EQ(exitCode, 0) << out;
    std::vector<std::string> lines;
    std::istringstream ss(out);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);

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
