/*
 * Checks the main menu script against a menu built in code: first-run settings, level unlocking,
 * music volume, languages and control schemes. A test usually stores settings, builds the menu,
 * calls Create and then compares the settings, the buttons and the audio state. Settings must be
 * in place before Create when the test is about how the menu starts. Music changes get a frame to
 * take effect, while operations sent through Call are checked at once. Two static values,
 * levelToLoad and controlScheme, outlive a menu, so tests set them to a known value first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADSControl.h"
#include "game/ui/ControlTypeScript.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/MainMenuInCode.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

TEST(MainMenuFirstRun, WritesTheFirstRunSettingsAndNothingElse) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    // Time and sound start at zero here, so the checks for 1.0 below pass only if starting the
    // menu resets both.
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    m.Create();

    EXPECT_EQ(Settings::GetInt("1stTimeInGame"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensitivity"), 4.9f);
    EXPECT_EQ(Settings::GetInt("Language"), 0);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 1.0f);
    // The store is asked for the key itself, because a value read through Settings cannot tell a
    // missing key from a stored default.
    EXPECT_FALSE(w.store->HasKey("ContrType"));
    EXPECT_FALSE(w.store->HasKey("CompletedLevels"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(m.slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(m.music->volume, 1.0f);
    EXPECT_EQ(m.OpenLevels(), (std::set<int>{1}));
    // Swipe is the scheme of a fresh installation: its button is marked and cannot be pressed.
    EXPECT_TRUE(MenuTestWorld::MarkShown(*m.swipe));
    EXPECT_FALSE(m.swipe->IsInteractable());
    EXPECT_FALSE(MenuTestWorld::MarkShown(*m.joystick));
    EXPECT_TRUE(m.joystick->IsInteractable());
    EXPECT_FALSE(m.options->activeSelf());
    EXPECT_TRUE(m.general->activeSelf());
}

TEST(MainMenuFirstRun, ASecondRunWritesNoneOfThem) {
    // Both worlds keep their settings in this directory. It is declared first and so destroyed
    // last, and the inner block ends the first world before the second one opens the same data.
    TempDir settingsDir;
    {
        MenuTestWorld first(1, settingsDir.path());
        MainMenuInCode m(first);
        m.Create();
        first.world.Frames(3);
        // The player changes everything the first run wrote.
        Settings::SetFloat("Sensitivity", 12.5f);
        Settings::SetInt("Language", 3);
        Settings::SetFloat("Volume", 0.4f);
        // Moved through the slider and not written to Settings, so it is the menu that saves
        // MusicVolume during the next frames.
        m.slider->SetValue(0.3f);
        first.world.Frames(2);
        // The second world can only read what has reached the disk, so a failed flush ends the
        // test here.
        ASSERT_TRUE(first.store->Flush());
    }
    MenuTestWorld second(1, settingsDir.path());
    // The store must start clean, or the same check after the menu has run could not blame the
    // menu for a write.
    ASSERT_FALSE(second.store->dirty());
    MainMenuInCode m(second);
    m.Create();
    // Several frames give code that runs per frame the chance to write too, not only the start of
    // the menu.
    second.world.Frames(5);
    EXPECT_FALSE(second.store->dirty()) << "the second start wrote a setting";
    EXPECT_EQ(Settings::GetInt("1stTimeInGame"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensitivity"), 12.5f);
    EXPECT_EQ(Settings::GetInt("Language"), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.4f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.3f);
    EXPECT_FLOAT_EQ(m.slider->value(), 0.3f);
    EXPECT_FLOAT_EQ(m.music->volume, 0.3f);
}

struct UnlockCase {
    // The value stored as CompletedLevels, including some outside the range of 0 to 15.
    int completed;
    std::set<int> open;
};

class MainMenuUnlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(MainMenuUnlock, OpensTheLevelsAfterTheHighestWon) {
    MenuTestWorld w;
    // Makes this count as a later start, so the first-run setup is not part of what is tested.
    Settings::SetInt("1stTimeInGame", 1);
    Settings::SetInt("CompletedLevels", GetParam().completed);
    MainMenuInCode m(w);
    m.Create();
    EXPECT_EQ(m.OpenLevels(), GetParam().open);
}

// Both ends are included: Range(1, 4) gives {1, 2, 3, 4}. If from is greater than to, the set is
// empty.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

// A stored n opens levels 1 to n + 1, so 3 opens four. There are 15 buttons, so 14 and 15 both
// open the full set. Values out of range, 16 and -1, count as no progress and leave only level 1.
INSTANTIATE_TEST_SUITE_P(CompletedLevels, MainMenuUnlock,
                         ::testing::Values(UnlockCase{0, {1}}, UnlockCase{3, Range(1, 4)},
                                           UnlockCase{14, Range(1, 15)}, UnlockCase{15, Range(1, 15)},
                                           UnlockCase{16, {1}}, UnlockCase{-1, {1}}));

TEST(MainMenuMusic, MutingSavesZeroAndUnmutingLeavesTheSliderAtZero) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    m.Create();
    w.world.Frames(1);
    // The slider is only set here; the frame that follows lets the menu carry the value to the
    // music and the settings.
    m.slider->SetValue(0.7f);
    w.world.Frames(1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.7f);
    EXPECT_FLOAT_EQ(m.music->volume, 0.7f);

    // Muting is not a separate state in the settings: it drives the slider, the source and the
    // saved volume to zero, and the earlier 0.7 is not kept.
    m.toggle->SetIsOn(true);
    w.world.Frames(1);
    EXPECT_FLOAT_EQ(m.slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(m.music->volume, 0.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.0f);
    // While muted, moving the slider does not bring the music back.
    m.slider->SetValue(0.5f);
    w.world.Frames(1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.0f);

    m.toggle->SetIsOn(false);
    // More than one frame, so a volume restored with a delay would be noticed as well.
    w.world.Frames(3);
    EXPECT_FLOAT_EQ(m.slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.0f);
    m.slider->SetValue(0.4f);
    w.world.Frames(1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.4f);
    EXPECT_FLOAT_EQ(m.music->volume, 0.4f);
}

TEST(MainMenuMusic, TheToggleIsOffAtEveryEntryAndTheSliderShowsTheSavedVolume) {
    MenuTestWorld w;
    Settings::SetInt("1stTimeInGame", 1);
    Settings::SetFloat("MusicVolume", 0.0f);
    MainMenuInCode m(w);
    // Turned on before the menu starts, so the check below proves that the start switches it off.
    // A saved volume of zero does not turn it on again.
    m.toggle->SetIsOn(true);
    m.Create();
    EXPECT_FALSE(m.toggle->isOn());
    EXPECT_FLOAT_EQ(m.slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(m.music->volume, 0.0f);
}

TEST(MainMenuLevels, LoadLevelHandsTheNumberToTheLoadingScene) {
    MenuTestWorld w;
    // LoadLevel needs an entry called "Loading" to go to. The test looks at the name of the active
    // scene, so that entry may share its file with another one.
    w.world.runtime().scenes().SetBuildList({{"Splash", "scenes/Splash.json"},
                                             {"MainMenu", "scenes/SchoolSceneMenu.json"},
                                             {"Loading", "scenes/SchoolSceneMenu.json"}},
                                            QUILLMOOR_SOURCE_DIR "/assets");
    // Static and possibly left over from another test; after this reset, the 5 below can only come
    // from the call.
    MainMenuScript::levelToLoad = 0;
    MainMenuInCode m(w);
    m.Create();
    m.Call("LoadLevel", 5);
    EXPECT_EQ(MainMenuScript::levelToLoad, 5);
    // The call only requests the load. The scene changes during the next frame, and the number
    // must survive that change because the loading scene reads it.
    EXPECT_TRUE(w.world.runtime().scenes().HasPendingLoad());
    w.world.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
    EXPECT_EQ(MainMenuScript::levelToLoad, 5);
}

TEST(MainMenuLevels, PlayHidesTheGeneralMenuToShowTheLevelsBeneath) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    m.Create();
    // Only the general menu is switched off and on; the level selection is a separate object
    // beneath it.
    m.Call("OpenStartGameWindow");
    EXPECT_FALSE(m.general->activeSelf());
    m.Call("OpenGeneralMenu");
    EXPECT_TRUE(m.general->activeSelf());
}

TEST(MainMenuLanguage, SetLanguageMarksOnlyThatButton) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    m.Create();
    // While the options window is closed no language button is offered.
    EXPECT_EQ(m.MarkedLanguages(), std::vector<int>{});
    EXPECT_EQ(m.OfferedLanguages(), std::vector<int>{});
    m.Call("OpenOptionsWindow");
    // Opening the window brings up the mark for language 0, which the first run stored.
    EXPECT_EQ(m.MarkedLanguages(), std::vector<int>{0});
    EXPECT_EQ(m.OfferedLanguages(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    m.Call("SetLanguage", 2);
    EXPECT_EQ(Settings::GetInt("Language"), 2);
    EXPECT_EQ(m.MarkedLanguages(), std::vector<int>{2});
    // The button chosen before, 0, is offered again, and 2 has dropped out.
    EXPECT_EQ(m.OfferedLanguages(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
    m.Call("SetLanguage", 9);
    EXPECT_EQ(m.MarkedLanguages(), std::vector<int>{9});
}

TEST(MainMenuLanguage, AStoredIndexWithoutAButtonMarksNone) {
    MenuTestWorld w;
    MainMenuInCode m(w);
    m.Create();
    m.Call("OpenOptionsWindow");
    // One past the last button, 9. It is written straight to the settings, so UpdateLanguage has
    // to be called for the menu to read it again.
    Settings::SetInt("Language", 10);
    m.Call("UpdateLanguage");
    EXPECT_EQ(m.MarkedLanguages(), std::vector<int>{});
}

TEST(MainMenuScheme, TheButtonsStoreTheSchemeAndMarkTheChosenOne) {
    MenuTestWorld w;
    // Neither 0 nor 1, the two values the buttons store, so any write to the running scheme would
    // show in the check at the end.
    ControlTypeScript::controlScheme = 5;
    MainMenuInCode m(w);
    m.Create();
    m.Call("ChooseJoystContr");
    EXPECT_EQ(Settings::GetInt("ContrType"), 1);
    EXPECT_TRUE(MenuTestWorld::MarkShown(*m.joystick));
    EXPECT_FALSE(m.joystick->IsInteractable());
    EXPECT_FALSE(MenuTestWorld::MarkShown(*m.swipe));
    EXPECT_TRUE(m.swipe->IsInteractable());
    m.Call("ChooseSwContr");
    EXPECT_EQ(Settings::GetInt("ContrType"), 0);
    EXPECT_TRUE(MenuTestWorld::MarkShown(*m.swipe));
    EXPECT_FALSE(MenuTestWorld::MarkShown(*m.joystick));
    // The menu only stores the choice: the running scheme is the level's business.
    EXPECT_EQ(ControlTypeScript::controlScheme, 5);
    // Static, so the odd value would otherwise carry over into later tests.
    ControlTypeScript::controlScheme = 0;
}

TEST(MainMenuScheme, AnUnknownStoredSchemeMarksNeither) {
    MenuTestWorld w;
    Settings::SetInt("1stTimeInGame", 1);
    // Matches neither 0 (swipe) nor 1 (joystick). This differs from a missing key, for which the
    // menu marks swipe.
    Settings::SetInt("ContrType", 7);
    MainMenuInCode m(w);
    m.Create();
    EXPECT_FALSE(MenuTestWorld::MarkShown(*m.swipe));
    EXPECT_FALSE(MenuTestWorld::MarkShown(*m.joystick));
}

}  // namespace
}  // namespace qm::test
