/*
 * Checks the life of stored settings: typed reads and writes in memory, the moment they reach the
 * disk, and what a new store reads back. Most tests set values, flush, then open a second store on
 * the same folder, which stands for a restart of the game. Others put a damaged file or an
 * obstacle in the way and check that the old data is kept, the failure is logged once and a later
 * flush can succeed. The last test covers the static Settings interface, which forwards to
 * whichever store is current.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/SettingsTestSupport.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Needed where == is too weak or too strict: it takes -0.0 for 0.0, and it finds NaN unequal to
// itself.
bool SameFloatBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST_F(SettingsTest, AbsentKeysReadZeroAndAMissingFileIsNotAnError) {
    SettingsStore store(root);
    EXPECT_EQ(store.GetInt("CompletedLevels"), 0);
    EXPECT_TRUE(SameFloatBits(store.GetFloat("Sensitivity"), 0.0f));
    EXPECT_FALSE(store.HasKey("CompletedLevels"));
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.filePath(), settingsFile());
    EXPECT_TRUE(logLines().empty());
    // With no unsaved change a flush succeeds without touching the disk, so no file appears for a
    // player who changed nothing.
    EXPECT_TRUE(store.Flush());  // nothing to write
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(SettingsTest, KeysAreTypedByHowTheyWereWritten) {
    SettingsStore store(root);
    store.SetInt("Language", 7);
    store.SetFloat("Volume", 0.5f);
    EXPECT_EQ(store.GetInt("Language"), 7);
    EXPECT_TRUE(SameFloatBits(store.GetFloat("Language"), 0.0f));  // int key read as float
    EXPECT_EQ(store.GetInt("Volume"), 0);                          // float key read as int
    EXPECT_TRUE(SameFloatBits(store.GetFloat("Volume"), 0.5f));

    // Writing the other kind replaces the value and its kind, also after a restart.
    store.SetFloat("Language", 2.5f);
    store.SetInt("Volume", 3);
    // The same checks run twice, first on the live store and then on one that has just read the
    // file. This shows that the kind of a key is saved along with its value.
    auto check = [](const SettingsStore& s) {
        EXPECT_EQ(s.GetInt("Language"), 0);
        EXPECT_TRUE(SameFloatBits(s.GetFloat("Language"), 2.5f));
        EXPECT_EQ(s.GetInt("Volume"), 3);
        EXPECT_TRUE(SameFloatBits(s.GetFloat("Volume"), 0.0f));
    };
    check(store);
    ASSERT_TRUE(store.Flush());
    check(SettingsStore(root));
}

TEST_F(SettingsTest, ValuesSurviveARestartBitForBit) {
    const int32_t ints[] = {
        0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // These include values that plain JSON numbers cannot express, the infinities and NaN, and
    // others that are easily lost: negative zero, a denormal and both ends of the range. 16777217
    // is 2^24 + 1, which a float cannot hold, so the array already contains the rounded 16777216
    // and that is what must come back.
    const float floats[] = {0.0f,
                            -0.0f,
                            4.9f,
                            0.1f,
                            1.0f,
                            -123.456f,
                            1e-45f /* denormal */,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            16777217.0f,
                            3.4028e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        SettingsStore store(root);
        for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // Quotes have to be escaped in the file, and the last two bytes are one UTF-8 character.
        // The key must still match byte for byte after reading.
        store.SetInt("key with spaces, \"quotes\" and \xc3\xa9", 5);
    }  // the destructor flushes
    SettingsStore store(root);
    EXPECT_TRUE(logLines().empty());
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store.GetInt("i" + std::to_string(i)), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = store.GetFloat("f" + std::to_string(i));
        EXPECT_TRUE(SameFloatBits(got, floats[i])) << i << ": wrote " << floats[i] << ", read " << got;
    }
    EXPECT_EQ(store.GetInt("key with spaces, \"quotes\" and \xc3\xa9"), 5);
}

TEST_F(SettingsTest, FirstRunSensitivityIsExactlyFourPointNineAndReadable) {
    {
        SettingsStore store(root);
        store.SetInt("1stTimeInGame", 1);
        store.SetFloat("Sensitivity", 4.9f);
        store.SetFloat("Volume", 1.0f);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store(root);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 4.9f);

    // The file is plain JSON that people and other tools can read.
    auto doc = nlohmann::json::parse(ReadText(settingsFile()));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["ints"]["1stTimeInGame"], 1);
    // JSON numbers are read as doubles, so the value is narrowed to float before it is compared
    // with 4.9f.
    EXPECT_EQ(static_cast<float>(doc["floats"]["Sensitivity"].get<double>()), 4.9f);
    const std::string text = ReadText(settingsFile());
    const std::string shown = "\"Sensitivity\": 4.9";
    auto at = text.find(shown);
    ASSERT_NE(at, std::string::npos) << text;
    // The float 4.9f widened to a double is about 4.9000000954, and printing that would put more
    // digits after "4.9". A following character that is not a digit shows that the short form was
    // written.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(text[at + shown.size()]))) << text;
}

TEST_F(SettingsTest, CreatesTheDataFolderWithItsParents) {
    // None of the folders a, b and c exists yet, so the flush has to create the whole row.
    const std::string deep = root + "/a/b/c";
    {
        SettingsStore store(deep);
        store.SetInt("Language", 3);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::exists(deep + "/settings.json"));
    EXPECT_EQ(SettingsStore(deep).GetInt("Language"), 3);
}

TEST_F(SettingsTest, WritesWaitForTheIntervalSinceTheFirstUnsavedWrite) {
    SettingsStore store(root);  // default interval of one second
    store.SetInt("Language", 1);
    EXPECT_TRUE(store.dirty());
    // Comes right after the write, well inside the one second, so it must leave the change
    // unsaved. The explicit Flush that follows does not wait for the interval.
    store.EndFrame();
    EXPECT_FALSE(fs::exists(settingsFile())) << "written before the interval passed";
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(root).GetInt("Language"), 1);

    // The interval counts from the first unsaved write: writing every frame does not postpone it.
    store.flushInterval = 200ms;
    // The clock starts with this write. At about 120 ms the value changes again and EndFrame still
    // holds back. At about 240 ms the 200 ms since the first write are over, though only some 120
    // ms have passed since the second, so the file is written with 3.
    store.SetInt("Language", 2);
    std::this_thread::sleep_for(120ms);
    store.SetInt("Language", 3);
    store.EndFrame();
    EXPECT_EQ(SettingsStore(root).GetInt("Language"), 1) << "written before the interval passed";
    std::this_thread::sleep_for(120ms);
    store.EndFrame();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(root).GetInt("Language"), 3);

    // A scene load writes at once.
    store.flushInterval = 1h;
    // With an interval of an hour EndFrame has no reason to write, so the 4 found in the file
    // afterwards can only come from OnSceneLoaded.
    store.SetInt("Language", 4);
    store.EndFrame();
    EXPECT_EQ(SettingsStore(root).GetInt("Language"), 3);
    store.OnSceneLoaded();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(root).GetInt("Language"), 4);
}

TEST_F(SettingsTest, UnchangedValuesDoNotRewriteTheFile) {
    SettingsStore store(root);
    store.SetInt("Language", 1);
    store.SetFloat("Volume", 1.0f);
    ASSERT_TRUE(store.Flush());
    // Replace the file behind the store's back; any write would replace this text.
    const std::string marker = R"({"version":1,"ints":{"marker":1}})";
    WriteText(settingsFile(), marker);

    // Setting a value equal to the saved one does not mark the store as dirty.
    store.SetInt("Language", 1);
    store.SetFloat("Volume", 1.0f);
    EXPECT_FALSE(store.dirty());
    // The flush has to compare with what was last saved, not just note that something was set: 1
    // became 2 and then 1 again, so there is nothing to write and the marker text stays.
    store.SetInt("Language", 2);  // changed and changed back before the flush
    store.SetInt("Language", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(ReadText(settingsFile()), marker);

    // A real difference does cause a write, which shows that the marker would have been replaced
    // by any earlier one.
    store.SetFloat("Volume", 0.5f);
    EXPECT_TRUE(store.Flush());
    EXPECT_NE(ReadText(settingsFile()), marker);
}

// Files the store cannot use: each is logged once, kept aside byte for byte, and read as empty.
TEST_F(SettingsTest, AnUnreadableFileIsMovedAsideLoggedOnceAndReadAsEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
    // One bad entry is enough to refuse the whole file. 2147483648 and -2147483649 lie one step
    // outside the 32-bit range. The junk text begins with a zero byte, so its length of 11 is
    // passed explicitly; otherwise the string would end up empty. A float may be stored as certain
    // words such as "NaN", but not as "loud".
    const Case cases[] = {
        {"bad JSON", "{\"version\":1,\"ints\":{\"Language\":3,}}"},
        {"truncated", "{\"version\":1,\"ints\":{\"Language\":3"},
        {"empty file", ""},
        {"binary junk", std::string("\x00\xff\xfe garbage", 11)},
        {"not an object", "[1,2,3]"},
        {"no version", R"({"ints":{"Language":3}})"},
        {"unknown version", R"({"version":2,"ints":{"Language":3}})"},
        {"ints not an object", R"({"version":1,"ints":[3]})"},
        {"int holds text", R"({"version":1,"ints":{"Language":"3"}})"},
        {"int holds a fraction", R"({"version":1,"ints":{"Language":3.5}})"},
        {"int too large", R"({"version":1,"ints":{"Language":2147483648}})"},
        {"int too small", R"({"version":1,"ints":{"Language":-2147483649}})"},
        {"float holds text", R"({"version":1,"floats":{"Volume":"loud"}})"},
        {"float holds null", R"({"version":1,"floats":{"Volume":null}})"},
        {"key of both kinds", R"({"version":1,"ints":{"a":1},"floats":{"a":1.5}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the settings file and also the copies set aside by the previous case, since all
        // their names share this prefix. Otherwise the count of exactly one copy below would fail
        // from the second case on.
        for (const auto& name : FilesStartingWith("settings.json")) fs::remove(root + "/" + name);
        logLines().clear();
        WriteText(settingsFile(), c.text);

        SettingsStore store(root);
        EXPECT_FALSE(store.HasKey("Language"));
        EXPECT_FALSE(store.HasKey("Volume"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("Language"), 0);
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(settingsFile()), std::string::npos) << logLines()[0];

        EXPECT_FALSE(fs::exists(settingsFile()));
        auto aside = FilesStartingWith("settings.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(root + "/" + aside[0]), c.text);
        // The name ends in a Unix time of about now.
        long long stamp = std::stoll(aside[0].substr(std::string("settings.json.corrupt-").size()));
        EXPECT_LE(std::llabs(stamp - static_cast<long long>(time(nullptr))), 5);

        // New settings are written to a fresh file; the player's old file stays where it was put.
        store.SetInt("Language", 4);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(SettingsStore(root).GetInt("Language"), 4);
        EXPECT_EQ(ReadText(root + "/" + aside[0]), c.text);
        EXPECT_EQ(logLines().size(), 1u);
    }
}

// The name of a set-aside file carries a time in whole seconds, so two faults in quick succession
// would ask for the same name. Each store below is opened and closed at once, just to trigger the
// move.
TEST_F(SettingsTest, ASecondCorruptionInTheSameSecondKeepsBothFiles) {
    WriteText(settingsFile(), "first");
    { SettingsStore store(root); }
    WriteText(settingsFile(), "second");
    { SettingsStore store(root); }
    auto aside = FilesStartingWith("settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::string a = ReadText(root + "/" + aside[0]), b = ReadText(root + "/" + aside[1]);
    // The listing does not tell which file came first, so either pairing is accepted as long as
    // both texts are there.
    EXPECT_TRUE((a == "first" && b == "second") || (a == "second" && b == "first"));
    EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    // A folder under the settings file's name can be neither read nor replaced by a normal file.
    // Once it has been moved, the name is free and the flush below can write.
    fs::create_directory(settingsFile());
    SettingsStore store(root);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(FilesStartingWith("settings.json.corrupt-").size(), 1u);
    store.SetInt("Language", 1);
    EXPECT_TRUE(store.Flush());
}

TEST_F(SettingsTest, AFailedFlushKeepsTheValuesStaysDirtyAndRetries) {
    // The data folder cannot be created: a plain file stands where its parent should be.
    const std::string blocker = root + "/blocker";
    WriteText(blocker, "not a folder");
    const std::string dataDir = blocker + "/data";
    SettingsStore store(dataDir);
    store.SetInt("CompletedLevels", 3);
    store.SetFloat("Volume", 0.25f);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("CompletedLevels"), 3);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find(dataDir), std::string::npos) << logLines()[0];

    // Trying again with the obstacle still in place fails again but adds no log line, so a lasting
    // fault does not fill the log.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(logLines().size(), 1u) << "the same lasting failure is logged once";

    // With the plain file gone, the flush can create the folders and save. The values set before
    // the first failure were kept in memory and are what it writes.
    fs::remove(blocker);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(dataDir).GetInt("CompletedLevels"), 3);
}

TEST_F(SettingsTest, AFailedFlushLeavesThePreviousFileWhole) {
    SettingsStore store(root);
    store.SetInt("CompletedLevels", 1);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadText(settingsFile());

    // The temporary file cannot be created: a folder has its name.
    fs::create_directory(settingsFile() + ".tmp");
    store.SetInt("CompletedLevels", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(ReadText(settingsFile()), before);
    EXPECT_EQ(logLines().size(), 1u);

    // EndFrame waits another interval before trying again.
    store.flushInterval = 1h;
    fs::remove(settingsFile() + ".tmp");
    store.EndFrame();
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(root).GetInt("CompletedLevels"), 2);
    EXPECT_FALSE(fs::exists(settingsFile() + ".tmp"));
}

TEST_F(SettingsTest, TheStaticFacadeUsesTheCurrentStore) {
    // Starts from a known state without a store. Writes are then dropped and reads give zero,
    // instead of failing.
    Settings::Use(nullptr);
    EXPECT_EQ(Settings::Current(), nullptr);
    Settings::SetInt("Language", 5);  // no store: ignored
    Settings::SetFloat("Volume", 0.5f);
    EXPECT_EQ(Settings::GetInt("Language"), 0);
    EXPECT_EQ(Settings::GetFloat("Volume"), 0.0f);
    {
        SettingsStore store(root);
        Settings::Use(&store);
        EXPECT_EQ(Settings::Current(), &store);
        // The 5 set while no store was in use was not kept for later, so the new store does not
        // have it.
        EXPECT_FALSE(store.HasKey("Language"));
        Settings::SetInt("Language", 5);
        Settings::SetFloat("Volume", 0.5f);
        EXPECT_EQ(store.GetInt("Language"), 5);
        EXPECT_EQ(Settings::GetInt("Language"), 5);
        EXPECT_EQ(Settings::GetFloat("Volume"), 0.5f);
        EXPECT_EQ(Settings::GetInt("Volume"), 0);
    }
    // A destroyed store is no longer used, and what was written through the facade was saved.
    EXPECT_EQ(Settings::Current(), nullptr);
    EXPECT_EQ(Settings::GetInt("Language"), 0);
    // Flush was not called in this test. The value is on disk because the store saved its unsaved
    // changes when it was destroyed.
    EXPECT_EQ(SettingsStore(root).GetInt("Language"), 5);
}

}  // namespace
}  // namespace qm::test
