#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSystem.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/ads/ADSControl.h"
#include "game/bot/ScriptedPlayer.h"
#include "game/core/GameConfig.h"
#include "game/core/GameVocabulary.h"
#include "game/ui/ControlTypeScript.h"
#include "game/ui/MainMenuScript.h"
#include "game/world/LevelBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// The whole game in one process, from the splash scene on, with the services the application
// adds (no window, silent audio, simulated ads, the ad switch host unreachable): the menus are
// worked by taps on their buttons, level 1 by the scripted player with the repository's bot.
class InProcessGame {
public:
    InProcessGame() {
        Input::Reset();
        VirtualInput::Reset();
        TouchPadInput::Reset();
        Screen::SetSize(1280, 720);
        Time::SetTimeScale(1.0f);
        ControlTypeScript::controlScheme = 0;
        MainMenuScript::levelToLoad = 0;
        ADSControl::adsOff = false;
        RegisterGameVocabulary();
        RegisterLevelBuilder();
        Assets::SetRoot(QUILLMOOR_SOURCE_DIR "/assets");
        GameConfig::Use(GameConfig::Load(QUILLMOOR_SOURCE_DIR "/assets", ""));
        Runtime& rt = world.runtime();
        store = &rt.AddSystem(std::make_unique<SettingsStore>(world.dataDir()));
        Settings::Use(store);
        rt.AddSystem(std::make_unique<InputSystem>());
        ui = &rt.AddSystem(std::make_unique<UISystem>());
    }
    ~InProcessGame() {
        ADSControl::banner.reset();
        ADSControl::interstitial.reset();
        Settings::Use(nullptr);
        Time::SetTimeScale(1.0f);
    }
    // The scripted player goes in after the interface, as the application adds it.
    bool Begin(const nlohmann::json& script, std::string& error) {
        Runtime& rt = world.runtime();
        auto player = std::make_unique<ScriptedPlayer>();
        if (!player->LoadJson(script, "menu flow", error)) return false;
        bot = &rt.AddSystem(std::move(player));
        rt.AddSystem(std::make_unique<AdsSystem>(GameConfig::Current().adSimulation, 1, true));
        rt.AddSystem(std::make_unique<NetSystem>());
        rt.AddSystem(std::make_unique<PhysicsWorld>());
        auto& nav = rt.AddSystem(std::make_unique<NavSystem>());
        nav.cacheFolders = {QUILLMOOR_SOURCE_DIR "/assets/navcache"};
        nav.walkableLayers =
            Layers::AllLayers & ~Layers::GetMask({"DoorMainLayer", "LockLayer", "Ignore Raycast"});
        rt.AddSystem(std::make_unique<AnimSystem>());
        rt.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        rt.scenes().LoadBuildList(QUILLMOOR_SOURCE_DIR "/assets");
        if (!rt.scenes().LoadNow(rt.scenes().buildList().front().name)) {
            error = rt.scenes().lastError();
            return false;
        }
        return true;
    }
    // One frame, also after the scripted player has asked the game to end.
    void Frame() { world.runtime().Frame(world.runtime().options().fixedFrameTime); }
    // Frames until the condition holds; false after `seconds` of frames.
    template <class F>
    bool FramesUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Waits until no full-screen ad covers the screen (a player closes it; headless ones close
    // by themselves).
    bool NoAdShown() {
        return FramesUntil(
            [] {
                auto n = AdNetwork::Current();
                return !n || !n->fullScreen();
            },
            30.0);
    }
    static std::string Scene() { return SceneManager::GetActiveScene().name; }
    // A tap on a shown, usable button, where a finger would put it.
    ::testing::AssertionResult Tap(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        if (!o) return ::testing::AssertionFailure() << "no active " << name << " in " << Scene();
        Button* b = o->GetComponent<Button>();
        if (!b || !b->IsInteractable()) return ::testing::AssertionFailure() << name << " cannot be pressed";
        const UiBox r = o->GetComponent<UIRect>()->WindowRect();
        const glm::vec2 centre{r.x + r.z / 2, r.y + r.w / 2};
        ui->HandlePointer({0, PointerPhase::Down, centre, {}});
        ui->HandlePointer({0, PointerPhase::Up, centre, {}});
        Frame();
        return ::testing::AssertionSuccess();
    }
    static int LineWith(const std::string& part) {
        for (size_t i = 0; i < Lines().size(); ++i)
            if (Lines()[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    static std::vector<std::string>& Lines() { return LogCapture::Lines(); }

    TestWorld world;
    LogCapture log{true};  // trace lines too
    SettingsStore* store = nullptr;
    UISystem* ui = nullptr;
    ScriptedPlayer* bot = nullptr;
};

nlohmann::json LevelOneBot() {
    std::ifstream in(QUILLMOOR_SOURCE_DIR "/assets/bots/level1.json");
    return nlohmann::json::parse(in);
}

TEST(MenuFlow, FromTheSplashThroughTheMenuAndLoadingToAWonLevelOneAndOn) {
    InProcessGame run;
    // The bot waits through the splash, the menu and the loading screen, then plays level 1.
    nlohmann::json script = LevelOneBot();
    nlohmann::json steps = {{{"expect", {{"scene", "MainMenu"}}}, {"within", 4}},
                            {{"expect", {{"scene", "1"}}}, {"within", 60}}};
    for (const auto& s : script["steps"]) steps.push_back(s);
    std::string error;
    ASSERT_TRUE(run.Begin({{"steps", steps}}, error)) << error;

    ASSERT_TRUE(run.FramesUntil([] { return InProcessGame::Scene() == "MainMenu"; }, 4.0));
    EXPECT_GE(InProcessGame::LineWith("scene \"MainMenu\" loaded at frame 180"), 0)
        << "the splash lasts 180 frames";
    ASSERT_TRUE(run.NoAdShown());
    ASSERT_TRUE(run.Tap("PlayButton"));
    ASSERT_TRUE(run.Tap("Level1"));
    ASSERT_EQ(InProcessGame::Scene(), "Loading");
    EXPECT_EQ(MainMenuScript::levelToLoad, 1);
    const double loadingAt = Time::timeAsDouble();
    // Full-screen ads may pause the game on the way; game time is what the bar counts.
    ASSERT_TRUE(run.FramesUntil([] { return InProcessGame::Scene() == "1"; }, 40.0))
        << "still in " << InProcessGame::Scene();
    EXPECT_LE(Time::timeAsDouble() - loadingAt, 21.0);
    EXPECT_GE(Time::timeAsDouble() - loadingAt, 4.5);

    ASSERT_TRUE(run.FramesUntil([&] { return run.bot->finished(); }, 150.0))
        << "step " << run.bot->currentStep();
    ASSERT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    EXPECT_EQ(Settings::GetInt("CompletedLevels"), 1);

    // The win window's way on: a rewarded video is asked for and the loading screen opens level 2.
    ASSERT_TRUE(run.FramesUntil([] { return GameObject::Find("ContinueButton") != nullptr; }, 2.0));
    ASSERT_TRUE(run.NoAdShown());
    ASSERT_TRUE(run.Tap("ContinueButton"));
    EXPECT_EQ(MainMenuScript::levelToLoad, 2);
    // The video holds the world while it plays (it closes by itself headless); then the load.
    EXPECT_TRUE(run.FramesUntil([] { return InProcessGame::Scene() == "Loading"; }, 10.0))
        << "still in " << InProcessGame::Scene();
}

TEST(MenuFlow, AfterWinningLevelOneTheMenuOpensLevelTwo) {
    InProcessGame run;
    nlohmann::json script = LevelOneBot();
    std::string error;
    ASSERT_TRUE(run.Begin(script, error)) << error;
    ASSERT_TRUE(run.world.runtime().scenes().LoadNow("1"));
    ASSERT_TRUE(run.FramesUntil([&] { return run.bot->finished(); }, 150.0))
        << "step " << run.bot->currentStep();
    ASSERT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    ASSERT_TRUE(run.FramesUntil([] { return GameObject::Find("MenuButton") != nullptr; }, 2.0));
    ASSERT_TRUE(run.NoAdShown());
    ASSERT_TRUE(run.Tap("MenuButton"));  // the win window's way back to the menu
    ASSERT_EQ(InProcessGame::Scene(), "MainMenu");
    ASSERT_TRUE(run.NoAdShown());
    ASSERT_TRUE(run.Tap("PlayButton"));
    // Level 3 is still locked: its tile is there, shown, and a tap on it goes nowhere.
    GameObject* level3 = GameObject::Find("Level3");
    ASSERT_NE(level3, nullptr) << "the level tiles are shown";
    ASSERT_NE(level3->GetComponent<Button>(), nullptr);
    EXPECT_FALSE(level3->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(run.Tap("Level3"));
    EXPECT_EQ(InProcessGame::Scene(), "MainMenu");
    EXPECT_TRUE(run.Tap("Level2")) << "level 2 is open";
    EXPECT_EQ(InProcessGame::Scene(), "Loading");
    EXPECT_EQ(MainMenuScript::levelToLoad, 2);
}

}  // namespace
}  // namespace qm::test
