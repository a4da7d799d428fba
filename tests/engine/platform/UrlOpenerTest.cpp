/*
 * Checks that web addresses reach the system's opener program unchanged and that other strings are
 * refused. SetUp writes a small shell script and makes it the opener; each run of it leaves one
 * file with its arguments. Calls waits for those files and splits them back into argument lists
 * for the tests to compare. The opener path is shared by the whole process, so TearDown puts the
 * previous one back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// A fake opener that records its arguments, one file per call, each argument followed by a
// NUL byte, so the test sees exactly how the address was split.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char templ[] = "/tmp/qm-opener-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        root = templ;
        fs::create_directory(root + "/calls");
        const std::string script = root + "/fake-opener";
        // The script writes to a .tmp file named by its process id and renames it when done, so a
        // file without that ending is complete.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\""
                              << root
                              << "/calls/$$\"\n"
                                 "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        // The script needs its execute bit before it can be started as a program.
        chmod(script.c_str(), 0700);
        previous = UrlOpener::openerPath();
        UrlOpener::SetOpenerPath(script);
    }
    void TearDown() override {
        UrlOpener::SetOpenerPath(previous);
        std::error_code ec;
        // The error_code form reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(root, ec);
    }

    // Argument lists of the finished calls, once `count` have finished (at most 10 s).
    std::vector<std::vector<std::string>> Calls(size_t count) {
        std::vector<std::vector<std::string>> calls;
        for (int i = 0; i < 1000; ++i) {
            // Every round reads the directory afresh, so calls found in an earlier round aren't
            // counted twice.
            calls.clear();
            for (const auto& e : fs::directory_iterator(root + "/calls")) {
                if (e.path().extension() == ".tmp") continue;
                std::ifstream in(e.path(), std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                std::vector<std::string> args;
                std::string arg;
                for (char ch : ss.str()) {
                    // A NUL ends an argument, so the bytes of "a", NUL, "b", NUL give two entries.
                    // The exchange hands over the finished text and leaves arg empty for the next
                    // one.
                    if (ch == '\0')
                        args.push_back(std::exchange(arg, {}));
                    else
                        arg += ch;
                }
                calls.push_back(args);
            }
            // Waits for ReapFinished to return 0 as well, and accepts more calls than asked for,
            // so a surplus call shows up in the caller's size check. After 1000 rounds of 10 ms
            // the list is returned as it stands.
            if (calls.size() >= count && UrlOpener::ReapFinished() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return calls;
    }

    std::string root;
    std::string previous;
};

class OpenedAddresses : public UrlOpenerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenedAddresses, ReachTheOpenerAsOneArgument) {
    const std::string url = GetParam();
    ASSERT_TRUE(Application::OpenURL(url));
    const auto calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    // An address split at a space, or cut at & or ;, would give other arguments than this single
    // one.
    EXPECT_EQ(calls[0], std::vector<std::string>{url});
    // The second address holds touch commands for these two files; they would exist if a shell had
    // run any of it.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists("/tmp/qm-opener-pwned"));
}

INSTANTIATE_TEST_SUITE_P(
    ShellCharacters, OpenedAddresses,
    ::testing::Values("https://quillmoor.example/store?id=1&ref=menu",
                      "https://quillmoor.example/a;touch /tmp/qm-opener-pwned;$(touch pwned)`touch pwned`",
                      "http://quillmoor.example/'quoted' \"double\" | cat > pwned * ~ #frag",
                      "HTTPS://QUILLMOOR.EXAMPLE/Upper"));

TEST_F(UrlOpenerTest, RefusesEverythingButWebAddresses) {
    for (const char* bad :
         {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://quillmoor.example/",
          "mailto:someone@quillmoor.example", "-https://quillmoor.example/", "xdg-open",
          "https://quillmoor.example/\nsecond line", "https://quillmoor.example/\ttab"})
        EXPECT_FALSE(UrlOpener::Open(bad)) << bad;
    // Only the good address after them was passed on.
    ASSERT_TRUE(UrlOpener::Open("https://quillmoor.example/after"));
    // Had a refused string been passed on, its file would lie in the same directory and the size
    // would not be 1.
    const auto calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"https://quillmoor.example/after"});
}

TEST_F(UrlOpenerTest, AMissingOrDisabledOpenerIsAFailure) {
    // The directory is new and holds only the script and the calls folder, so this path can't
    // exist.
    UrlOpener::SetOpenerPath(root + "/no-such-opener");
    EXPECT_FALSE(UrlOpener::Open("https://quillmoor.example/"));
    UrlOpener::SetOpenerPath("");
    EXPECT_FALSE(UrlOpener::Open("https://quillmoor.example/"));
}

}  // namespace
}  // namespace qm::test
