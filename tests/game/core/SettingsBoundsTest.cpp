/*
 * Writes each table row as a one-entry settings.json in a directory of its own, opens a
 * SettingsStore on it and compares what the getter returns with the row's expected value.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/settings/SettingsStore.h"
#include "game/core/GameVocabulary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// A settings file as a hand edit or a damaged disk may leave it, read the way the game reads it.
TEST(SettingsBoundsTest, TheGameReadsItsStoredValuesWithinWhatItCanUse) {
    RegisterGameVocabulary();
    struct Case {
        const char* key;
        // Picks both the JSON section written and the getter called, so the two cannot disagree.
        bool isInt;
        // Raw JSON text, pasted in as is: a string value brings its own quotes, since JSON has no
        // NaN or Infinity literal.
        const char* stored;
        float expected;
    };
    // Level counts outside 0 to 15 fall back to 0 (16 gives 0, not 15), while floats go to the
    // nearest bound (1.5 gives 1).
    const Case cases[] = {
        {vocab::KeyCompletedLevels, true, "99", 0},  // as for a new player; the next win counts
        {vocab::KeyCompletedLevels, true, "-5", 0},
        {vocab::KeyCompletedLevels, true, "16", 0},
        {vocab::KeyCompletedLevels, true, "15", 15},
        {vocab::KeyCompletedLevels, true, "0", 0},
        {vocab::KeyVolume, false, "1.5", 1.0f},
        {vocab::KeyVolume, false, "-2", 0.0f},
        {vocab::KeyVolume, false, "\"NaN\"", 0.0f},
        {vocab::KeyMusicVolume, false, "\"Infinity\"", 1.0f},
        {vocab::KeyMusicVolume, false, "0.3", 0.3f},
        {vocab::KeySensitivity, false, "55", vocab::MaxSensitivity},
        {vocab::KeySensitivity, false, "4.9", 4.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        qm::test::TempDir dir;
        qm::test::LogCapture log;
        {
            // The unnamed stream closes, and so flushes, at the end of this statement, before the
            // store reads the file.
            std::ofstream(dir.path() + "/settings.json")
                << "{\"version\": 1, \"" << (c.isInt ? "ints" : "floats") << "\": {\"" << c.key
                << "\": " << c.stored << "}}";
        }
        qm::SettingsStore store(dir.path());
        if (c.isInt)
            EXPECT_EQ(store.GetInt(c.key), static_cast<int>(c.expected));
        else
            EXPECT_EQ(store.GetFloat(c.key), c.expected);
    }
}

}  // namespace
