/*
 * Runs the shipped menu and loading scenes in a test world and steers them with simulated pointer,
 * key and gamepad input. The fixture registers the scenes, Open loads one and runs a frame, and
 * the input helpers run the frames needed for a press to take effect. Tests then look at objects
 * by name, at the focus, at the settings and at the active scene. Settings that shape the start of
 * a scene must be stored before Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/LoadGame.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

// The real menu scenes, with every level scene an empty one, worked as a player would: by
// pointer, keyboard and gamepad.
class MenuScenes : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<SceneManager::Entry> list = {{"Splash", "scenes/Splash.json"},
                                                 {"MainMenu", "scenes/MainMenu.json"},
                                                 {"Loading", "scenes/Loading.json"},
                                                 {"SchoolSceneMenu", "scenes/SchoolSceneMenu.json"}};
        // Levels are registered as "1" to "15", so a level's number as text is its scene name. The
        // path is relative to the assets directory given below, hence the step up out of it.
        for (int i = 1; i <= 15; ++i) list.push_back({std::to_string(i), "../tests/game/ui/data/empty.json"});
        w.world.runtime().scenes().SetBuildList(std::move(list), QUILLMOOR_SOURCE_DIR "/assets");
    }
    // Loads at once instead of waiting for a frame, and the frame after it lets the new scene
    // settle before a test looks at it. On failure the message carries the loader's own error, but
    // only this helper returns, not the test.
    void Open(const std::string& scene) {
        ASSERT_TRUE(w.world.runtime().scenes().LoadNow(scene)) << w.world.runtime().scenes().lastError();
        w.world.Frames(1);
    }
    // An exception with the name in it stops the test with a readable message, where a null
    // pointer would crash the whole run. The name must belong to an active object.
    static GameObject& Named(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    // Sends the touch to a place on the screen and not to the button, so the UI decides what is
    // hit and whether it reacts. The rectangle holds a corner and a size: {10, 20, 100, 40} gives
    // the centre (60, 40).
    void Tap(const std::string& name) {
        const UiBox r = Named(name).GetComponent<UIRect>()->WindowRect();
        const glm::vec2 centre{r.x + r.z / 2, r.y + r.w / 2};
        w.ui->HandlePointer({0, PointerPhase::Down, centre, {}});
        w.ui->HandlePointer({0, PointerPhase::Up, centre, {}});
        w.world.Frames(1);
    }
    // Down and up get a frame each. With both in one frame the press could go unseen, and a key
    // left down would affect later steps.
    void Press(Key key) {
        Input::InjectKey(key, true);
        w.world.Frames(1);
        Input::InjectKey(key, false);
        w.world.Frames(1);
    }
    void PressPad(GamepadButton b) {
        Input::InjectGamepadButton(b, true);
        w.world.Frames(1);
        Input::InjectGamepadButton(b, false);
        w.world.Frames(1);
    }
    // An empty string stands for no focus, so comparing with a name fails cleanly instead of
    // reading a null pointer.
    std::string Focused() const {
        Selectable* f = w.ui->focused();
        return f ? f->gameObject().name : "";
    }
    // The button needs a child called "Label" with a Text component; neither is checked here.
    static std::string LabelOf(const std::string& buttonName) {
        return Named(buttonName).transform().Find("Label")->gameObject().GetComponent<Text>()->text;
    }
    // False both for an object that is not found and for one that is inactive, so a hidden page
    // needs no special handling.
    static bool Shown(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }

    // GoogleTest makes a new fixture for each test, so no test gets the world of another.
    MenuTestWorld w;
};

TEST_F(MenuScenes, TheMenuOpensOnTheGeneralMenuWithOnlyLevelOneOpen) {
    Open("MainMenu");
    EXPECT_TRUE(Shown("GeneralMenu"));
    EXPECT_FALSE(Shown("OptionsWindow"));
    MainMenuScript* menu = Named("Menu").GetComponent<MainMenuScript>();
    ASSERT_EQ(menu->levelButtons.size(), 15u);
    ASSERT_EQ(menu->languageButtons.size(), 10u);
    for (size_t i = 0; i < 15; ++i) {
        // The entries are references filled in from the scene file, and one that leads nowhere
        // must stop the test before it is used.
        ASSERT_TRUE(menu->levelButtons[i]) << i;
        EXPECT_EQ(menu->levelButtons[i]->IsInteractable(), i == 0) << "level " << i + 1;
        // Child 0 of a level button is its mark, which must agree with whether the button can be
        // pressed.
        EXPECT_EQ(menu->levelButtons[i]->transform().GetChild(0)->gameObject().activeSelf(), i == 0);
    }
    ASSERT_TRUE(menu->musicSource);
    EXPECT_TRUE(menu->musicSource->clip) << "the menu has music";
    EXPECT_TRUE(menu->musicSource->loop);
    EXPECT_FLOAT_EQ(menu->musicSource->volume, 1.0f);
}

TEST_F(MenuScenes, LockedLevelTilesShowAPadlockAndOpenOnesDoNot) {
    Settings::SetInt("CompletedLevels", 3);
    Open("MainMenu");
    MainMenuScript* menu = Named("Menu").GetComponent<MainMenuScript>();
    ASSERT_EQ(menu->levelButtons.size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        Transform& tile = menu->levelButtons[i]->transform();
        // Guards the access to child 1, the padlock.
        ASSERT_GE(tile.childCount(), 2) << "level " << i + 1;
        EXPECT_EQ(tile.GetChild(1)->gameObject().name, "Lock");
        // Three completed levels open levels 1 to 4, which are indexes 0 to 3, so the padlock
        // shows from index 4 on.
        EXPECT_EQ(tile.GetChild(1)->gameObject().activeSelf(), i >= 4) << "level " << i + 1;
    }
}

TEST_F(MenuScenes, PlayThenALevelButtonGoesThroughLoading) {
    Settings::SetInt("1stTimeInGame", 1);
    Settings::SetInt("CompletedLevels", 2);
    Open("MainMenu");
    Tap("PlayButton");
    EXPECT_FALSE(Shown("GeneralMenu"));
    Tap("Level4");  // locked: nothing happens
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    Tap("Level3");
    // Shows that the menu has passed on the number, while the active scene below shows that the
    // way leads through the loading scene and not straight to the level.
    EXPECT_EQ(MainMenuScript::levelToLoad, 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(MenuScenes, TheBackButtonOfTheLevelSelectionReturnsToTheGeneralMenu) {
    Open("MainMenu");
    Tap("PlayButton");
    Tap("BackButton");
    EXPECT_TRUE(Shown("GeneralMenu"));
}

TEST_F(MenuScenes, TheKeyboardWorksTheMenu) {
    Open("MainMenu");
    // With nothing focused yet, the first Tab lands on the first control, and the arrow key then
    // moves on from there.
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "PlayButton");
    Press(Key::Down);
    EXPECT_EQ(Focused(), "OptionsButton");
    Press(Key::Enter);
    EXPECT_TRUE(Shown("OptionsWindow"));
    // Only the window's own controls take the focus while it is open.
    for (int i = 0; i < 20; ++i) {
        Press(Key::Tab);
        // Checked for null on every step, since focus that is lost altogether would also count as
        // leaving the window.
        Selectable* f = w.ui->focused();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->transform().IsChildOf(&Named("OptionsWindow").transform())) << Focused();
    }
    while (Focused() != "CloseButton") Press(Key::Tab);
    Press(Key::Enter);
    EXPECT_FALSE(Shown("OptionsWindow"));
    // One Tab after closing is enough to reach Play again, which Enter then activates.
    Press(Key::Tab);
    Press(Key::Enter);  // Play
    EXPECT_FALSE(Shown("GeneralMenu"));
    Press(Key::Tab);
    // With the general menu hidden, the focus goes to the level selection, where only level 1 is
    // open on a first run.
    EXPECT_EQ(Focused(), "Level1");
    Press(Key::Enter);
    EXPECT_EQ(MainMenuScript::levelToLoad, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(MenuScenes, TheGamepadWorksTheMenu) {
    Open("MainMenu");
    // As with Tab, the first press only gives focus to Play; it does not move past it to the next
    // button.
    PressPad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "PlayButton");
    PressPad(GamepadButton::A);
    EXPECT_FALSE(Shown("GeneralMenu"));
    PressPad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "Level1");
}

TEST_F(MenuScenes, ALanguageButtonRelabelsTheMenuWithinThreeSeconds) {
    Open("MainMenu");
    Tap("OptionsButton");
    Tap("Language9");
    EXPECT_EQ(Settings::GetInt("Language"), 9);
    EXPECT_TRUE(Named("Language9").transform().GetChild(0)->gameObject().activeSelf());
    // Long enough for a periodic refresh, so this holds for labels that are updated at once and
    // for those that wait.
    w.world.Seconds(3.0);
    EXPECT_EQ(LabelOf("CloseButton"), "Κλείσιμο");
    Tap("CloseButton");
    EXPECT_EQ(LabelOf("PlayButton"), "Παίξε");
}

TEST_F(MenuScenes, TheSchemeButtonsOfTheOptionsStoreTheChoice) {
    Open("MainMenu");
    Tap("OptionsButton");
    Tap("JoystickScheme");
    EXPECT_EQ(Settings::GetInt("ContrType"), 1);
    // The chosen scheme's button cannot be pressed, so this tap must change nothing and must not
    // block the switch to swipe that follows.
    Tap("JoystickScheme");  // already chosen
    Tap("SwipeScheme");
    EXPECT_EQ(Settings::GetInt("ContrType"), 0);
}

TEST_F(MenuScenes, TheBackKeyLeadsToTheExitPageWhoseButtonReturnsToTheMenu) {
    Open("MainMenu");
    Press(Key::Escape);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SchoolSceneMenu");
    Tap("BackToMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(MenuScenes, HoldingTheBackKeyInTheMenuQuitsThroughTheExitPage) {
    Open("MainMenu");
    // The key is never released, unlike in Press, so the exit page still finds it down and asks to
    // quit.
    Input::InjectKey(Key::Escape, true);
    for (int i = 0; i < 5 && !w.world.runtime().quitRequestedFlag(); ++i)
        w.world.runtime().Frame(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SchoolSceneMenu");
    // The loop above runs single frames and ends as soon as quitting is requested. After five
    // frames without a request it gives up, and this check fails.
    EXPECT_TRUE(w.world.runtime().quitRequestedFlag());
}

TEST_F(MenuScenes, TheLoadingScreenShowsOneHintAndLoadsTheChosenLevel) {
    // Set directly, in place of the menu's LoadLevel, so the loading scene is tested on its own.
    MainMenuScript::levelToLoad = 12;
    Open("Loading");
    LoadGame* loader = Named("Loader").GetComponent<LoadGame>();
    ASSERT_GE(loader->hints.size(), 6u);
    int shown = 0;
    // Counts the active hints, so showing none and showing several at once both fail.
    for (const Ref<GameObject>& h : loader->hints) shown += h->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(loader->progressImage);
    ASSERT_TRUE(loader->musicSource);
    EXPECT_TRUE(loader->musicSource->clip);
    for (int i = 0; i < 21 * 60 && SceneManager::GetActiveScene().name == "Loading"; ++i) w.world.Frames(1);
    // The wait is at most 21 * 60 = 1260 frames, 21 seconds at 60 frames a second, and ends as
    // soon as the loading scene is left. Without a change of scene the name is still "Loading" and
    // the check fails.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "12");
}

}  // namespace
}  // namespace qm::test
