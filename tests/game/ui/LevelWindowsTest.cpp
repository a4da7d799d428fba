/*
 * Tests the windows of a level as a player uses them: opening them, tapping or keying their
 * buttons, and checking the time scale, settings and active scene that result. The fixture loads a
 * scene as level 7 and takes the interface from its Canvas; the tests then open windows through
 * UIController or by activating them directly. Taps go through the UI system at a button's real
 * position, so layout and button wiring are tested together. Opening the options stops game time,
 * and the tests check that leaving a window sets it running again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameConfig.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/ControlTypeScript.h"
#include "game/ui/LevelTasks.h"
#include "game/ui/MainMenuScript.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/MenuTestWorld.h"
#include "tests/support/LogCapture.h"

namespace qm::test {
namespace {

// Level 7 with the window prefabs placed beside a reduced interface (data/level_windows.json).
class LevelWindows : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<SceneManager::Entry> list;
        for (const char* name : {"Splash", "MainMenu", "Loading", "SchoolSceneMenu"})
            list.push_back({name, "../tests/game/ui/data/empty.json"});
        // All fifteen levels load the same file under different names, so what differs between
        // them comes from the active entry, not from the scene's contents.
        for (int i = 1; i <= 15; ++i)
            list.push_back({std::to_string(i), "../tests/game/ui/data/level_windows.json"});
        w.world.runtime().scenes().SetBuildList(std::move(list), QUILLMOOR_SOURCE_DIR "/assets");
        ControlTypeScript::controlScheme = 0;
        // A failed load ends SetUp, and GoogleTest then skips the test body, so ui is not used
        // while null.
        ASSERT_TRUE(w.world.runtime().scenes().LoadNow("7")) << w.world.runtime().scenes().lastError();
        w.world.Frames(1);
        ui = GameObject::Find("Canvas")->GetComponent<UIController>();
        ui->player->levelNumber = 7;
    }
    void TearDown() override { ControlTypeScript::controlScheme = 0; }

    // Throws because a function returning a reference cannot use ASSERT; GoogleTest reports the
    // exception as a failure of the test. Only active objects are found, so a window must be open
    // before its buttons are looked up.
    static GameObject& Named(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    // Several windows have a button of the same name, such as CloseButton in the tasks and help
    // windows, so only the wanted window should be open.
    void Tap(const std::string& name) {
        const UiBox r = Named(name).GetComponent<UIRect>()->WindowRect();
        // The box holds x, y, width and height: a box of 100, 50, 200, 40 gives the centre 200,
        // 70.
        const glm::vec2 centre{r.x + r.z / 2, r.y + r.w / 2};
        w.ui->HandlePointer({0, PointerPhase::Down, centre, {}});
        w.ui->HandlePointer({0, PointerPhase::Up, centre, {}});
        // The frame lets the effects of the click happen, a scene change among them.
        w.world.Frames(1);
    }
    // Down and up fall in separate frames, so the key is seen both as pressed and as released.
    void Press(Key key) {
        Input::InjectKey(key, true);
        w.world.Frames(1);
        Input::InjectKey(key, false);
        w.world.Frames(1);
    }
    // The goal labels shown under an object (the tasks window or the intro message).
    static Transform* FindBelow(Transform& t, const std::string& name) {
        // Searches depth first and does not look at the active state, so it also finds objects
        // inside a closed window. The starting object itself is not tested.
        for (int i = 0; i < t.childCount(); ++i) {
            Transform* c = t.GetChild(i);
            if (c->gameObject().name == name) return c;
            if (Transform* found = FindBelow(*c, name)) return found;
        }
        return nullptr;
    }
    static std::vector<std::string> GoalsShown(GameObject& under) {
        std::vector<std::string> shown;
        Transform* goals = FindBelow(under.transform(), "Goals");
        EXPECT_NE(goals, nullptr);
        // A missing Goals object is reported above, and the guard then yields an empty list
        // instead of a crash. Only the label's own active flag counts, not that of its parents.
        for (int i = 0; goals && i < goals->childCount(); ++i)
            if (goals->GetChild(i)->gameObject().activeSelf())
                shown.push_back(goals->GetChild(i)->gameObject().name);
        return shown;
    }

    MenuTestWorld w;
    UIController* ui = nullptr;
};

TEST_F(LevelWindows, TheInterfaceFindsEveryWindowAndHidesThemAtStart) {
    // Each field must point at the inner object named Window, the part that is shown and hidden.
    for (const Ref<GameObject>* window :
         {&ui->optionsWindow, &ui->helpWindow, &ui->tasksWindow, &ui->winWindow, &ui->gameOverWindow}) {
        ASSERT_TRUE(*window);
        EXPECT_EQ((*window)->name, "Window");
        EXPECT_FALSE((*window)->activeSelf());
    }
    EXPECT_TRUE(ui->sensitivitySlider && ui->volumeSlider && ui->musicVolumeSlider);
    EXPECT_FLOAT_EQ(ui->sensitivitySlider->maxValue(), 40.0f);
}

TEST_F(LevelWindows, TheStartMessageTellsTheLevelsGoalAndGoesAfterSixSeconds) {
    // A Ref of the test's own turns false once the object is destroyed, which tells removal apart
    // from mere hiding.
    Ref<GameObject> intro(ui->introMessage.get());
    ASSERT_TRUE(intro);
    EXPECT_EQ(GoalsShown(*intro), std::vector<std::string>{"Goal7"});
    w.world.Seconds(6.1);
    EXPECT_FALSE(intro);
}

TEST_F(LevelWindows, TheTasksWindowShowsTheGoalOfThisLevelOnly) {
    ui->OpenCurrentTasksWindow();
    w.world.Frames(1);
    EXPECT_EQ(GoalsShown(*ui->tasksWindow), std::vector<std::string>{"Goal7"});
    // The language changes while the window is open; closing and reopening it must bring the label
    // up to date. Index 3 is French, as the expected text shows.
    Settings::SetInt("Language", 3);
    ui->CloseTasks();
    ui->OpenCurrentTasksWindow();
    w.world.Frames(1);
    Text* goal =
        ui->tasksWindow->transform().Find("Panel/Inside/Goals/Goal7")->gameObject().GetComponent<Text>();
    EXPECT_EQ(goal->text, "Éteins l'appareil, ou trouve le butin et rapporte-le à la maison.");
    Tap("CloseButton");
    EXPECT_FALSE(ui->tasksWindow->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelWindows, TheOptionsWindowSwitchesTheSchemeAndResumes) {
    // Lets the start-up sequence of the look controls finish, so the swipe area is back before the
    // scheme is switched.
    w.world.Seconds(2.5);
    ASSERT_TRUE(Named("SwipeArea").activeSelf());
    ui->OpenOptionsWindow();
    w.world.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Tap("JoystickScheme");
    EXPECT_EQ(Settings::GetInt("ContrType"), 1);
    EXPECT_EQ(ControlTypeScript::controlScheme, 1);
    Tap("ResumeButton");
    EXPECT_FALSE(ui->optionsWindow->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The controls change over in game time, which stood still while the window was open, so the
    // wait starts after resuming.
    w.world.Seconds(2.3);
    EXPECT_TRUE(GameObject::Find("LookJoystick"));
    EXPECT_FALSE(GameObject::Find("SwipeArea"));
}

// Tab must land on the only open window's button and not on the interface behind it; Enter then
// works that button like a tap.
TEST_F(LevelWindows, TheKeyboardStaysInsideAnOpenWindow) {
    ui->OpenHelpWindow();
    w.world.Frames(1);
    Press(Key::Tab);
    Selectable* f = w.ui->focused();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->gameObject().name, "CloseButton");
    Press(Key::Enter);
    EXPECT_FALSE(ui->helpWindow->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelWindows, TheWinWindowContinuesToTheNextLevel) {
    ui->winWindow->SetActive(true);
    w.world.Frames(1);
    Tap("ContinueButton");
    // Continuing from level 7 stores 7 + 1 = 8 and goes to the Loading scene, not straight to the
    // level.
    EXPECT_EQ(MainMenuScript::levelToLoad, 8);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(LevelWindows, TheWinWindowsRateButtonOpensTheGamesStorePage) {
    const std::string opener = UrlOpener::openerPath();
    UrlOpener::SetOpenerPath("");  // no browser: the attempt shows as a trace line
    LogCapture log(true);
    ui->winWindow->SetActive(true);
    w.world.Frames(1);
    Tap("RateButton");
    // The static opener path is put back before the first assertion that could end the test early.
    UrlOpener::SetOpenerPath(opener);
    const std::string url = GameConfig::Current().storeRateUrl;
    ASSERT_FALSE(url.empty());
    bool asked = false;
    // The address may stand anywhere in a line, so the wording of the log message does not matter.
    for (const std::string& line : LogCapture::Lines()) asked = asked || line.find(url) != std::string::npos;
    EXPECT_TRUE(asked) << "no attempt to open " << url;
    EXPECT_TRUE(ui->winWindow->activeInHierarchy()) << "rating leaves the window open";
}

class EachLevel : public LevelWindows, public ::testing::WithParamInterface<int> {};

TEST_P(EachLevel, ShowsItsOwnGoal) {
    ASSERT_TRUE(w.world.runtime().scenes().LoadNow(std::to_string(GetParam())));
    w.world.Frames(1);
    // SetUp has already loaded level 7, and ui belongs to that scene. After the second load the
    // interface must be looked up again.
    UIController* level = GameObject::Find("Canvas")->GetComponent<UIController>();
    level->OpenCurrentTasksWindow();
    w.world.Frames(1);
    EXPECT_EQ(GoalsShown(*level->tasksWindow), std::vector<std::string>{"Goal" + std::to_string(GetParam())});
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Values(1, 4, 12, 15));

TEST_F(LevelWindows, AnotherSceneShowsNoGoal) {
    ASSERT_TRUE(w.world.runtime().scenes().LoadNow("MainMenu"));
    GameObject* goals = GameObject::Create("Goals");
    for (int i = 0; i < 3; ++i) GameObject::Create("Goal", &goals->transform());
    goals->AddComponent<LevelTasks>();
    // No frame runs after AddComponent, so the labels must already be hidden when it returns.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(goals->transform().GetChild(i)->gameObject().activeSelf());
}

struct LeaveCase {
    const char* window;
    const char* button;
    const char* scene;
};

// Each case opens one of the two end windows, taps one button and names the scene that must
// follow.
class LeaveButtons : public LevelWindows, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveButtons, LeadOutOfTheLevel) {
    // Restarting leads from scene 7 to scene 7, so the name alone proves nothing. This Ref turning
    // false shows that the old scene was really left.
    Ref<GameObject> canvas(GameObject::Find("Canvas"));
    GameObject* window =
        std::string(GetParam().window) == "win" ? ui->winWindow.get() : ui->gameOverWindow.get();
    // Starts with time stopped, so the last check proves that the button sets it running again.
    Time::SetTimeScale(0.0f);
    window->SetActive(true);
    w.world.Frames(1);
    Tap(GetParam().button);
    EXPECT_FALSE(canvas) << "the level was left";
    EXPECT_EQ(SceneManager::GetActiveScene().name, GetParam().scene);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(WinAndGameOver, LeaveButtons,
                         ::testing::Values(LeaveCase{"win", "RestartButton", "7"},
                                           LeaveCase{"win", "MenuButton", "MainMenu"},
                                           LeaveCase{"gameOver", "RestartButton", "7"},
                                           LeaveCase{"gameOver", "MenuButton", "MainMenu"}));

}  // namespace
}  // namespace qm::test
