#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/SettingsTestSupport.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 50;

// The child: starting from whatever the file holds, write generation after generation
// ("gen" and k0..k49 all equal to the generation number, plus a float) and flush each one
// as fast as it can, until it is killed.
[[noreturn]] void WriteGenerationsForever(const std::string& dir) {
    SettingsStore store(dir);
    int32_t gen = store.GetInt("gen");
    for (;;) {
        ++gen;
        store.SetInt("gen", gen);
        for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), gen);
        store.SetFloat("half", static_cast<float>(gen) * 0.5f);
        if (!store.Flush()) _exit(3);
    }
}

// A kill at any moment of a flush leaves a file that parses and holds one whole generation.
TEST_F(SettingsTest, AKillDuringAFlushLeavesTheLastWholeFile) {
    int32_t lastGen = 0;
    int advanced = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) WriteGenerationsForever(root);

        // Kill moments spread over 0..~29 ms, in an order that does not simply grow.
        std::this_thread::sleep_for(std::chrono::microseconds((round * 7919) % 29000));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        if (!fs::exists(settingsFile())) {
            EXPECT_EQ(lastGen, 0) << "the file vanished after it had been written";
            continue;
        }
        // Any JSON reader can read it, and it holds one generation throughout.
        nlohmann::json doc;
        ASSERT_NO_THROW(doc = nlohmann::json::parse(ReadText(settingsFile())));
        ASSERT_TRUE(doc["ints"].is_object());
        int32_t gen = doc["ints"]["gen"].get<int32_t>();
        ASSERT_EQ(doc["ints"].size(), static_cast<size_t>(kKeys + 1));
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(doc["ints"]["k" + std::to_string(k)], gen) << k;
        ASSERT_EQ(doc["floats"]["half"].get<double>(), gen * 0.5);
        EXPECT_GE(gen, lastGen) << "an earlier state came back";
        if (gen > lastGen) ++advanced;
        lastGen = gen;

        // The store reads it without calling it corrupt (a left-over .tmp does not matter).
        SettingsStore store(root);
        EXPECT_TRUE(logLines().empty()) << logLines().front();
        EXPECT_EQ(store.GetInt("gen"), gen);
        EXPECT_EQ(store.GetInt("k" + std::to_string(kKeys - 1)), gen);
    }
    EXPECT_GT(lastGen, 0) << "no child got as far as a flush";
    EXPECT_TRUE(FilesStartingWith("settings.json.corrupt-").empty());
    RecordProperty("generations", lastGen);
    RecordProperty("rounds_that_advanced", advanced);
}

}  // namespace
}  // namespace qm::test
