/*
 * Checks how GameConfig::Load layers its sources: the shipped assets, then game.json in a data
 * folder, then a file named as an option, each overriding single keys of the one before. The
 * fixture writes JSON into a temporary folder and passes the paths to Load. Good loads are
 * compared with the shipped values, while bad files must throw a std::runtime_error that names the
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/core/GameConfig.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

const std::string kAssets = QUILLMOOR_SOURCE_DIR "/assets";

class GameConfigTest : public ::testing::Test {
protected:
    // The stream is a temporary destroyed at the end of its statement, so the text is flushed and
    // the file closed before a test hands the returned path to Load.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string file = dir.path() + "/" + name;
        std::ofstream(file) << text;
        return file;
    }
    TempDir dir;
};

TEST_F(GameConfigTest, TheShippedFileHoldsEverySetting) {
    const GameConfig c = GameConfig::Load(kAssets, "");
    for (const std::string* value : {&c.appId, &c.adsGameId, &c.bannerUnitId, &c.interstitialUnitId,
                                     &c.adSwitchHost, &c.storeRateUrl, &c.storeOtherAppsUrl})
        EXPECT_FALSE(value->empty());
    EXPECT_EQ(c.caBundlePath, "");
    // The URL is put together around the host, so the setting must be a bare host name without
    // scheme or path; the HostWithPath case below holds Load to that.
    EXPECT_EQ(c.AdSwitchUrl(), "https://" + c.adSwitchHost + "/quillmoor_0202_android.html");
    EXPECT_GT(c.adSimulation.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(c.adSimulation.headlessCloseSeconds, 5.0f);
}

TEST_F(GameConfigTest, DataFolderThenCommandLineFileOverrideKeyByKey) {
    const GameConfig shipped = GameConfig::Load(kAssets, "");
    // The nested object names only fillRate, so loadLatencySeconds must still come from the
    // shipped file: nested objects merge by key and are not replaced whole.
    Write("game.json", R"({"adSwitchHost": "data.quillmoor.example", "appId": "data-app",
                           "adSimulation": {"fillRate": 0.5}})");
    const std::string option =
        Write("option.json", R"({"appId": "option-app", "caBundlePath": "/tmp/ca.pem"})");

    const GameConfig fromData = GameConfig::Load(kAssets, dir.path());
    EXPECT_EQ(fromData.adSwitchHost, "data.quillmoor.example");
    EXPECT_EQ(fromData.appId, "data-app");
    EXPECT_FLOAT_EQ(fromData.adSimulation.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(fromData.adSimulation.loadLatencySeconds, shipped.adSimulation.loadLatencySeconds);
    EXPECT_EQ(fromData.bannerUnitId, shipped.bannerUnitId);

    // Here appId is set in all three layers and the option wins, while adSwitchHost is missing
    // from the option file and so keeps the data folder's value.
    const GameConfig both = GameConfig::Load(kAssets, dir.path(), option);
    EXPECT_EQ(both.appId, "option-app");
    EXPECT_EQ(both.adSwitchHost, "data.quillmoor.example");
    EXPECT_EQ(both.caBundlePath, "/tmp/ca.pem");
}

struct BadCase {
    const char* name;
    const char* text;
    const char* messagePart;
};

class BadConfig : public GameConfigTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadConfig, IsAnErrorNamingFileAndKey) {
    const std::string file = Write("bad.json", GetParam().text);
    try {
        GameConfig::Load(kAssets, "", file);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().messagePart), std::string::npos) << what;
    }
}

// 1e400 is well-formed JSON but exceeds the largest double, about 1.8e308, so it must be refused
// and not turn into infinity.
INSTANTIATE_TEST_SUITE_P(
    Files, BadConfig,
    ::testing::Values(
        BadCase{"UnknownKey", R"({"bannerUnit": "x"})", "\"bannerUnit\": unknown setting"},
        BadCase{"WrongType", R"({"appId": 7})", "\"appId\": expected text"},
        BadCase{"FillOutOfRange", R"({"adSimulation": {"fillRate": 1.5}})", "adSimulation.fillRate"},
        BadCase{"HostWithPath", R"({"adSwitchHost": "evil.example/other?x="})", "adSwitchHost"},
        BadCase{"NotJson", R"({"appId": )", "parse"},
        BadCase{"NumberOutOfRange", R"({"adSwitchTimeoutSeconds": 1e400})", "1e400"},
        BadCase{"TimeoutNotANumber", R"({"adSwitchTimeoutSeconds": "soon"})", "expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameConfigTest, AFolderOrADeepFileIsOneErrorNamingIt) {
    std::filesystem::create_directories(dir.path() + "/folder.json");
    // The brackets balance, so depth is the only reason to refuse this file.
    const std::string deep =
        Write("deep.json", "{\"appId\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    for (const auto& [file, why] : {std::pair{dir.path() + "/folder.json", std::string("is a folder")},
                                    std::pair{deep, std::string("nested deeper than")}}) {
        try {
            GameConfig::Load(kAssets, "", file);
            // Records the failure without leaving the test, so the second file is still tried.
            ADD_FAILURE() << file << " accepted";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can only match at the start, so the message must
            // begin with the path and the reason.
            EXPECT_EQ(std::string(e.what()).rfind(file + ": " + why, 0), 0u) << e.what();
        }
    }
}

TEST_F(GameConfigTest, AMissingOptionFileIsAnError) {
    EXPECT_THROW(GameConfig::Load(kAssets, dir.path(), dir.path() + "/absent.json"), std::runtime_error);
    EXPECT_NO_THROW(GameConfig::Load(kAssets, dir.path() + "/no-data-folder-file"));
}

}  // namespace
}  // namespace qm::test
