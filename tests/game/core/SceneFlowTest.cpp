/*
 * Drives the components that change scenes or quit, namely Logo, MainMenuLoad, MenuButton and
 * SceneExit, and watches which scene becomes active. SetUp writes a tiny file for each scene name,
 * installs them as the build list and starts in Splash. Each test then adds one component, steps
 * frames or seconds and compares the active scene's name.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/Logo.h"
#include "game/core/MainMenuLoad.h"
#include "game/core/MenuButton.h"
#include "game/core/SceneExit.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// A build list of empty scenes named as the game's, so the flow components' loads can be seen.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.runtime().AddSystem(std::make_unique<InputSystem>());
        std::filesystem::create_directories(dir.path() + "/scenes");
        std::vector<SceneManager::Entry> entries;
        for (const char* name : {"Splash", "MainMenu", "Loading", "SchoolSceneMenu", "Other"}) {
            // The two raw strings close around the name, so Splash gives one object called
            // SplashMarker. The temporary stream closes the file at the end of the statement,
            // before LoadNow reads it.
            std::ofstream(dir.path() + "/scenes/" + name + ".json") << R"({"objects": [{"name": ")" << name << R"(Marker"}]})";
            entries.push_back({name, std::string("scenes/") + name + ".json"});
        }
        world.runtime().scenes().SetBuildList(entries, dir.path());
        ASSERT_TRUE(world.runtime().scenes().LoadNow("Splash"));
    }
    std::string Active() { return world.runtime().scenes().active().name; }
    // Frame in which the active scene last changed.
    int64_t FramesUntil(const std::string& scene, int64_t limit) {
        for (int64_t i = 0; i < limit; ++i) {
            world.Frames(1);
            // The counter has already moved on when Frames returns, so one less is the frame just
            // run. The result is -1 if the scene does not open within the limit.
            if (Active() == scene) return Time::frameCount() - 1;
        }
        return -1;
    }

    test::TempDir dir;
    test::TestWorld world;
};

TEST_F(SceneFlowTest, SplashOpensTheMenuAtFrame180) {
    GameObject::Create("logo")->AddComponent<Logo>();
    EXPECT_EQ(FramesUntil("MainMenu", 400), 180);
}

TEST_F(SceneFlowTest, SplashStartedLateOpensTheMenuInThatFrame) {
    world.Frames(200);
    GameObject::Create("logo")->AddComponent<Logo>();
    // Logo goes by the global frame count, not by its own age: 200 is already past 180, so the
    // first frame it sees opens the menu.
    EXPECT_EQ(FramesUntil("MainMenu", 5), 200);
}

TEST_F(SceneFlowTest, MainMenuLoadWaitsGameTimeNotFrames) {
    GameObject::Create("hop")->AddComponent<MainMenuLoad>();
    world.Seconds(1.0);
    Time::SetTimeScale(0.0f);  // an interstitial holds the game
    world.Seconds(5.0);
    EXPECT_EQ(Active(), "Splash");
    Time::SetTimeScale(1.0f);
    // Only scaled time counts: 1.0 + 1.7 = 2.7 seconds is still too short and 2.9 is enough, while
    // the five seconds at scale 0 add nothing.
    world.Seconds(1.7);
    EXPECT_EQ(Active(), "Splash");
    world.Seconds(0.2);
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(SceneFlowTest, MenuButtonLoadsItsSceneAndQuitsOnHeldBackKey) {
    auto* button = GameObject::Create("button")->AddComponent<MenuButton>();
    button->sceneName = "Other";
    // Without this the button would go away with Splash, and nothing would be left to watch the
    // back key in Other.
    button->gameObject().DontDestroyOnLoad();
    button->ButtonClick();
    world.Frames(2);
    EXPECT_EQ(Active(), "Other");
    EXPECT_FALSE(world.runtime().quitRequestedFlag());
    Input::InjectKey(Key::Escape, true);
    world.Seconds(0.5);
    EXPECT_FALSE(world.runtime().quitRequestedFlag()) << "half a second is no hold yet";
    // Brings the hold to 1.1 seconds in total, which must be enough to quit.
    world.Seconds(0.6);
    EXPECT_TRUE(world.runtime().quitRequestedFlag());
    Input::InjectKey(Key::Escape, false);  // input state is process-wide: leave the key up
    // One more frame lets the input system take in the release.
    world.runtime().Frame(1.0f / 60.0f);
}

TEST_F(SceneFlowTest, SceneExitLoadsSchoolSceneOncePerPress) {
    // The exit object survives loads so it could react again to a key that stays held.
    GameObject* exit = GameObject::Create("exit");
    exit->AddComponent<SceneExit>();
    exit->DontDestroyOnLoad();
    world.Frames(2);
    Input::InjectKey(Key::Escape, true);
    world.Frames(1);
    EXPECT_EQ(Active(), "SchoolSceneMenu");
    // Leaves SchoolSceneMenu with the key still down, so a repeated load would show as a change
    // away from Other.
    world.runtime().scenes().LoadNow("Other");
    world.Frames(30);  // still held: no second load
    EXPECT_EQ(Active(), "Other");
    Input::InjectKey(Key::Escape, false);
    world.Frames(1);
}

}  // namespace
}  // namespace qm
