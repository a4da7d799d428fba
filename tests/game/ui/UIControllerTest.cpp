/*
 * Starts a level's interface in a headless world and drives it through handlers called by name,
 * checking windows, pausing, ads and scene changes. The fixture loads scene "7", readies the ad
 * services and only then starts the interface. Tests advance play with PlaySeconds and read the
 * outcome from the interface objects, Time, the active scene and the ad trace lines that
 * MenuTestWorld counts. The ad switch, the time scale and MainMenuScript::levelToLoad are static:
 * MenuTestWorld resets the first two, while the tests that check levelToLoad set it themselves
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/ads/ADSControl.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/LevelInterface.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

// A level scene "7" with its interface started.
class LevelInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseEmptyScenes(w);
        ASSERT_TRUE(w.world.runtime().scenes().LoadNow("7"));
        // ReadyAds runs 0.6 s of frames, so it comes before the interface starts and that time
        // cannot count towards the first periodic ad. It also clears the trace lines, so the
        // counts begin at zero.
        w.ReadyAds();
        level.emplace(w);
        level->Start(w);
    }
    // Runs seconds of game frames. A full-screen ad holds the world: its frames do not count, and
    // it closes by itself after a second of real time.
    void PlaySeconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame at 60 a second: 119.5 s becomes
        // 7170 frames. A frame that ends with the world held leaves n unchanged and is run again.
        for (auto n = static_cast<int64_t>(s * 60.0 + 0.5); n > 0;) {
            w.world.Frames(1);
            if (!w.world.runtime().worldHeld()) --n;
        }
    }
    // A scene load asked for under a full-screen ad happens once the ad has closed.
    void ExpectTheLoadAfterTheAd(const std::string& scene) {
        w.world.Frames(1);
        ASSERT_NE(w.network().fullScreen(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "7") << "the load waits behind the ad";
        // The cap of 600 frames, ten seconds, keeps an ad that never closes from hanging the test.
        // The single frame after the loop gives the waiting load its turn.
        for (int i = 0; i < 600 && w.network().fullScreen(); ++i) w.world.Frames(1);
        w.world.Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, scene);
    }
    int SimpleAds() const { return w.Calls().simpleAds; }

    MenuTestWorld w;
    // Optional because it can only be built once SetUp has loaded the scene. Declared after w, so
    // it is destroyed before the world it uses.
    std::optional<LevelInterface> level;
};

TEST_F(LevelInterfaceTest, StartHidesTheWindowsAndContextElementsAndShowsTheFoodCount) {
    UIController& ui = *level->ui;
    for (const Ref<GameObject>* o :
         {&ui.optionsWindow, &ui.tasksWindow, &ui.helpWindow, &ui.unhideButton, &ui.hideButton, &ui.eatButton,
          &ui.gameOverWindow, &ui.winWindow, &ui.doorButton, &ui.itemIcon, &ui.keyIcon, &ui.lockButton,
          &ui.activateButton, &ui.deactivateButton})
        EXPECT_FALSE((*o)->activeSelf());
    EXPECT_FALSE(ui.pickButton->gameObject().activeSelf());
    // Play controls, bars and the drop button are the player's to show and hide.
    for (const Ref<GameObject>* o : {&ui.hudGroup1, &ui.hudGroup5, &ui.hudGroup7, &ui.staminaBar})
        EXPECT_TRUE((*o)->activeSelf());
    EXPECT_TRUE(ui.dropButton->gameObject().activeSelf());
    EXPECT_EQ(ui.foodCountText->text, "0");
    EXPECT_EQ(ui.player.get(), level->player);
}

struct WindowCase {
    const char* open;
    const char* close;
    // A member pointer, so one test body can reach a different window of the controller in each
    // case.
    Ref<GameObject> UIController::*window;
};

class Windows : public LevelInterfaceTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Windows, PauseTheGameWhileOpen) {
    const WindowCase& c = GetParam();
    GameObject& window = *(level->ui->*c.window);
    level->Call(c.open);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    const float before = Time::time();
    // The 120 frames do run, but at time scale 0 the game clock must stand still.
    PlaySeconds(2.0);
    EXPECT_FLOAT_EQ(Time::time(), before);
    level->Call(c.close);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    AllThree, Windows,
    ::testing::Values(WindowCase{"OpenOptionsWindow", "CloseOptionsWindow", &UIController::optionsWindow},
                      WindowCase{"OpenHelpWindow", "CloseHelpWindow", &UIController::helpWindow},
                      WindowCase{"OpenCurrentTasksWindow", "CloseTasks", &UIController::tasksWindow}));

TEST_F(LevelInterfaceTest, ThePeriodicAdComesAfter120SecondsOfPlayThenEvery300) {
    PlaySeconds(119.5);
    EXPECT_EQ(SimpleAds(), 0);
    PlaySeconds(1.0);
    EXPECT_EQ(SimpleAds(), 1);
    // Twenty seconds in the help window do not count.
    level->Call("OpenHelpWindow");
    PlaySeconds(20.0);
    level->Call("CloseHelpWindow");
    EXPECT_EQ(SimpleAds(), 2);  // the window's own ad at closing
    // Play stands near 120.5 s, so the next periodic ad is due near 420 s and this stops about a
    // second short of it. The ad at closing the window must not restart that interval.
    PlaySeconds(299.0 - 0.5);
    EXPECT_EQ(SimpleAds(), 2);
    PlaySeconds(1.0);
    EXPECT_EQ(SimpleAds(), 3);
    PlaySeconds(299.0);
    EXPECT_EQ(SimpleAds(), 3);
    PlaySeconds(1.0);
    EXPECT_EQ(SimpleAds(), 4);
}

TEST_F(LevelInterfaceTest, ThePeriodicAdIsSkippedWithAdsOff) {
    ADSControl::adsOff = true;
    // Long enough to pass both due times, 120 s and 420 s.
    PlaySeconds(121.0 + 300.0);
    EXPECT_EQ(SimpleAds(), 0);
}

TEST_F(LevelInterfaceTest, ContinueOnLevel7GoesThroughLoadingToLevel8) {
    level->player->levelNumber = 7;
    // Starting from 0 shows that the 8 comes from the player's level number, 7 + 1, and not from
    // raising the old value.
    MainMenuScript::levelToLoad = 0;
    level->Call("OpenOptionsWindow");
    level->Call("ContinueGame");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(MainMenuScript::levelToLoad, 8);
    ExpectTheLoadAfterTheAd("Loading");
}

TEST_F(LevelInterfaceTest, ContinueOnLevel15ReturnsToTheMenuAndKeepsLevelToLoad) {
    level->player->levelNumber = 15;
    MainMenuScript::levelToLoad = 15;
    level->Call("ContinueGame");
    EXPECT_EQ(MainMenuScript::levelToLoad, 15);
    ExpectTheLoadAfterTheAd("MainMenu");
}

TEST_F(LevelInterfaceTest, RestartFromAPausedWindowReloadsTheSameLevelUnpaused) {
    // Name and build index are the same before and after a reload, so the proof is that this Ref
    // goes empty when the old canvas is destroyed.
    Ref<GameObject> canvas(level->canvas);
    const int index = SceneManager::GetActiveScene().buildIndex;
    level->Call("OpenCurrentTasksWindow");
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    level->Call("RestartGame");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    ExpectTheLoadAfterTheAd("7");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, index);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "7");
    EXPECT_FALSE(canvas) << "the level was not loaded again";
}

TEST_F(LevelInterfaceTest, ExitToMenuLoadsTheMenuUnpaused) {
    level->Call("OpenOptionsWindow");
    level->Call("ExitToMenu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    ExpectTheLoadAfterTheAd("MainMenu");
}

TEST_F(LevelInterfaceTest, TheIntroMessageIsGoneSixSecondsAfterTheStart) {
    // A separate Ref keeps watching the message object whatever the controller does with its own
    // field.
    Ref<GameObject> intro(level->ui->introMessage.get());
    PlaySeconds(5.9);
    EXPECT_TRUE(intro);
    // Paused time does not count.
    level->Call("OpenHelpWindow");
    PlaySeconds(3.0);
    EXPECT_TRUE(intro);
    level->Call("CloseHelpWindow");
    PlaySeconds(0.2);
    EXPECT_FALSE(intro);
}

}  // namespace
}  // namespace qm::test
