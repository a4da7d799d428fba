/*
 * Checks what the settings store does with input it cannot take at face value: numbers outside
 * declared bounds, files that are too large or repeat keys, and data folders that cannot be used.
 * Bounds are declared through the static Settings interface, and the store applies them when a
 * value is read, so the stored number stays as it was. The tests write the settings file by hand,
 * open a store on it, then compare the values read and the number of log lines. The last test runs
 * the whole game as a separate process.
 */
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/SettingsTestSupport.h"
#include "tests/support/GameProcess.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Compares bit patterns because == treats 0.0 and -0.0 as equal and NaN as unequal to itself.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Keys of this test's own, so the bounds do not depend on what the game declares.
struct DeclaredBounds {
    // Two policies for each kind of value. Without a policy argument, a value outside is read as
    // the nearest bound; with Absent it is read as if the key were missing, which gives 0. A
    // stored 99 thus reads as 15 for test.count but as 0 for test.progress.
    DeclaredBounds() {
        Settings::DeclareIntRange("test.count", 0, 15);
        Settings::DeclareIntRange("test.progress", 0, 15, Settings::OutOfRange::Absent);
        Settings::DeclareFloatRange("test.level", 0.0f, 1.0f);
        Settings::DeclareFloatRange("test.gain", 0.0f, 1.0f, Settings::OutOfRange::Absent);
    }
};

TEST_F(SettingsTest, StoredValuesOutsideTheirBoundsReadAsDeclaredAndAreLoggedOnce) {
    DeclaredBounds bounds;
    struct Case {
        const char* key;
        const char* stored;  // the file's "ints" or "floats" member, as a hand or a fault left it
        // Also holds the expected ints. They are at most 15, so a float represents them exactly
        // and the cast back loses nothing.
        float expected;
        bool logged;
    };
    const Case cases[] = {
        {"test.count", "99", 15, true},
        {"test.count", "-5", 0, true},
        {"test.count", "2147483647", 15, true},
        {"test.count", "7", 7, false},
        {"test.count", "0", 0, false},
        {"test.count", "15", 15, false},
        {"test.progress", "99", 0, true},
        {"test.progress", "-5", 0, true},
        {"test.progress", "16", 0, true},
        {"test.progress", "15", 15, false},
        {"test.level", "1.5", 1.0f, true},
        {"test.level", "-0.25", 0.0f, true},
        {"test.level", "\"Infinity\"", 1.0f, true},
        {"test.level", "\"-Infinity\"", 0.0f, true},
        {"test.level", "\"NaN\"", 0.0f, true},  // no nearest bound: read as absent
        {"test.level", "0.5", 0.5f, false},
        {"test.level", "1", 1.0f, false},
        {"test.gain", "1.5", 0.0f, true},
        {"test.gain", "0.75", 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        // The log is shared by all cases, so it is emptied before the store is created and the
        // count below belongs to this case alone.
        logLines().clear();
        const bool isInt = std::string(c.key) == "test.count" || std::string(c.key) == "test.progress";
        // The same stored text goes under the bounded key and under "test.free", which has no
        // declared bounds and serves as the comparison.
        WriteText(settingsFile(), std::string("{\"version\": 1, \"") + (isInt ? "ints" : "floats") +
                                      "\": {\"" + c.key + "\": " + c.stored + ", \"test.free\": " + c.stored +
                                      "}}");
        SettingsStore store(root);
        // The second read must give the same value without a second log line.
        for (int read = 0; read < 2; ++read) {
            if (isInt)
                EXPECT_EQ(store.GetInt(c.key), static_cast<int32_t>(c.expected));
            else
                EXPECT_TRUE(SameBits(store.GetFloat(c.key), c.expected)) << store.GetFloat(c.key);
        }
        ASSERT_EQ(logLines().size(), c.logged ? 1u : 0u);
        if (c.logged)
            EXPECT_NE(logLines()[0].find(std::string("\"") + c.key + "\""), std::string::npos)
                << logLines()[0];
        // An undeclared key reads exactly what is stored, and the stored value itself is kept.
        if (isInt) EXPECT_EQ(store.GetInt("test.free"), std::stoi(c.stored));
        // An unrelated change is needed to make the flush rewrite the file. Without it the file
        // would still be the text written above, and the check after it would prove nothing.
        store.SetInt("other", 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_NE(ReadText(settingsFile()).find(std::string("\"") + c.key + "\": " + c.stored),
                  std::string::npos)
            << ReadText(settingsFile());
    }
}

TEST_F(SettingsTest, BoundsApplyToTheKindTheyWereDeclaredFor) {
    DeclaredBounds bounds;
    SettingsStore store(root);
    // Bounds belong to a key together with its kind. The float 99 and the int 3 lie outside the
    // numbers declared for their keys, yet both are read back unchanged and unlogged.
    store.SetFloat("test.count", 99.0f);  // a float under an int's key is not bounded by it
    store.SetInt("test.level", 3);
    EXPECT_EQ(store.GetFloat("test.count"), 99.0f);
    EXPECT_EQ(store.GetInt("test.level"), 3);
    EXPECT_TRUE(logLines().empty());
    store.SetInt("test.count", 16);  // a value the game itself writes is bounded on reading too
    EXPECT_EQ(store.GetInt("test.count"), 15);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(SettingsTest, AnOversizedFileIsSetAsideAndReadAsEmpty) {
    // Just past the limit: one valid document of padding spaces after a real value.
    std::string text = "{\"version\": 1, \"ints\": {\"kept\": 3}}";
    // Pads the text to 16777217 bytes, one more than 16 MiB. The spaces follow the closing brace,
    // so the JSON stays valid and size is the only reason to refuse it.
    text.append((16u << 20) + 1 - text.size(), ' ');
    WriteText(settingsFile(), text);
    SettingsStore store(root);
    EXPECT_FALSE(store.HasKey("kept"));
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("larger than"), std::string::npos) << logLines()[0];
    EXPECT_EQ(FilesStartingWith("settings.json.corrupt-").size(), 1u);

    // Cuts off one padding space, which leaves exactly 16777216 bytes and the document intact.
    text.resize(16u << 20);  // at the limit it is read
    WriteText(settingsFile(), text);
    EXPECT_EQ(SettingsStore(root).GetInt("kept"), 3);
}

TEST_F(SettingsTest, ManyKeysAndRepeatedKeysLoadAsWritten) {
    std::string text = "{\"version\": 1, \"ints\": {";
    constexpr int kKeys = 20000;
    // Writes k0 to k19999, each holding its own number. The line after the loop adds k7 a second
    // time, so its 7 is followed by -7.
    for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k7\": -7}, \"floats\": {\"f\": 0.5}}";  // the last of two equal keys wins
    WriteText(settingsFile(), text);
    SettingsStore store(root);
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(store.GetInt("k0"), 0);
    EXPECT_EQ(store.GetInt("k19999"), 19999);
    EXPECT_EQ(store.GetInt("k7"), -7);
    EXPECT_EQ(store.GetFloat("f"), 0.5f);
    store.SetInt("k0", 1);
    ASSERT_TRUE(store.Flush());
    // A second store reads the rewritten file: the changed key has its new value, and a key nobody
    // touched came through the rewrite.
    SettingsStore again(root);
    EXPECT_EQ(again.GetInt("k0"), 1);
    EXPECT_EQ(again.GetInt("k19999"), 19999);
}

// Data folders the store cannot use: it keeps working in memory and says so in one line.
struct BadFolder {
    const char* what;
    // A plain function pointer, so the lambdas in the table below must not capture anything. Each
    // one prepares its obstacle under root when it is called, not when the table is built.
    std::string (*make)(const std::string& root);  // returns the data folder to use
};

const BadFolder kBadFolders[] = {
    {"a file in its place",
     [](const std::string& root) {
         std::ofstream(root + "/data") << "x";
         return root + "/data";
     }},
    {"a file in place of its parent",
     [](const std::string& root) {
         std::ofstream(root + "/parent") << "x";
         return root + "/parent/data";
     }},
    {"a parent that cannot be written",
     [](const std::string& root) {
         fs::create_directory(root + "/locked");
         // Read and execute without write: the folder can be listed and entered, but nothing can
         // be created in it.
         fs::permissions(root + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
         return root + "/locked/data";
     }},
};

TEST_F(SettingsTest, AnUnusableDataFolderLeavesTheSettingsInMemoryWithOneLogLine) {
    for (const BadFolder& bad : kBadFolders) {
        SCOPED_TRACE(bad.what);
        // The superuser writes in any folder; that case then tells nothing.
        if (geteuid() == 0 && std::string(bad.what).find("cannot be written") != std::string::npos) continue;
        logLines().clear();
        const std::string dataDir = bad.make(root);
        {
            SettingsStore store(dataDir);
            store.SetInt("CompletedLevels", 4);
            store.SetFloat("Volume", 0.5f);
            EXPECT_EQ(store.GetInt("CompletedLevels"), 4);
            EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
            // The explicit flush fails, then EndFrame and the destructor get their turn. The log
            // is counted after the scope closes, so all of these together may add only one line.
            EXPECT_FALSE(store.Flush());
            store.EndFrame();
        }  // and the flush at exit
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(dataDir), std::string::npos) << logLines()[0];
        EXPECT_NE(logLines()[0].find("in memory"), std::string::npos) << logLines()[0];
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    }
    for (const char* sub : {"/locked"})
        if (fs::exists(root + sub)) fs::permissions(root + sub, fs::perms::owner_all);
}

TEST_F(SettingsTest, TheGameStartsAndPlaysWhenItsDataFolderCannotBeCreated) {
    const std::string blocker = root + "/blocker";
    WriteText(blocker, "not a folder");
    // The data folder would have to be created below a plain file, which cannot work. The game
    // must still run its 240 frames and exit with 0.
    GameRun run = RunGame({"--headless", "--frames", "240", "--data-dir", blocker + "/data"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    int settingsLines = 0;
    for (const std::string& line : Lines(run.output))
        if (line.find("settings:") != std::string::npos) ++settingsLines;
    EXPECT_EQ(settingsLines, 1) << run.output;
    EXPECT_NE(run.output.find("in memory"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace qm::test
