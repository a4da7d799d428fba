/*
 * Drives the scripted player through real level and menu scenes without a window, and checks both
 * what its scripts achieve and how they fail. A LevelRun sets up the game's services, Start parses
 * the script, adds the player as a system and loads the scene, and Run steps frames until the
 * script ends or a frame limit is reached. The outcome is then read from the player's exit code
 * and its one failure line, and from the game objects and settings themselves. Further tests feed
 * it scripts that have to be refused before they run, and ads from a simulated network.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/MainMenuScript.h"
#include "game/ui/UIController.h"
#include "game/world/SoundContr.h"
#include "tests/game/bot/LevelRun.h"

namespace qm::test {
namespace {

using nlohmann::json;

// Looks the player up afresh on each call, so the result fits whichever scene is loaded. It is
// null when no object carries the tag; the tests that use the result directly rely on a level
// being loaded.
FirstPersonController* Player() {
    GameObject* o = GameObject::FindWithTag("Player");
    return o ? o->GetComponent<FirstPersonController>() : nullptr;
}

// The repository's own bot file plays level 1 through in the real scene.
TEST(ScriptedPlayerTest, LevelOneBotOpensTheLockAndSeesTheWinWindow) {
    LevelRun run;
    // Start() takes parsed JSON, so a script from a file repeats its order by hand: load the
    // script, add the player as a system, then load the scene.
    auto bot = std::make_unique<ScriptedPlayer>();
    std::string error;
    ASSERT_TRUE(bot->Load(QUILLMOOR_SOURCE_DIR "/assets/bots/level1.json", error)) << error;
    run.bot = &run.world.runtime().AddSystem(std::move(bot));
    ASSERT_TRUE(run.world.runtime().scenes().LoadNow("1"));
    // At most 7200 frames, two minutes at 60 a second. Run returns silently at the limit, hence
    // the check of finished() that follows.
    run.Run(60 * 120);
    ASSERT_TRUE(run.bot->finished());
    EXPECT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    EXPECT_TRUE(Player()->levelWon);
    EXPECT_EQ(Settings::GetInt("CompletedLevels"), 1);
    EXPECT_TRUE(run.world.runtime().quitRequestedFlag());
}

TEST(ScriptedPlayerTest, PicksUpAndThrowsWithAHeldButton) {
    LevelRun run;
    std::string error;
    ASSERT_TRUE(run.Start("1", json::parse(R"([
        {"walkTo": "Bucket", "stopAt": 1.3, "within": 20},
        {"lookAt": "Bucket"},
        {"expect": {"window": "pickButton"}, "within": 1},
        {"press": "pickButton"},
        {"expect": {"player": "isCarrying"}},
        {"expect": {"window": "dropButton"}},
        {"hold": "dropButton", "seconds": 0.4},
        {"expect": {"player": "isCarrying", "equals": false}},
        {"expect": {"window": "dropButton", "shown": false}}
    ])"),
                          error))
        << error;
    GameObject* bucket = GameObject::Find("Bucket");
    ASSERT_NE(bucket, nullptr);
    run.Run(60 * 40);
    // The hold spans 0.4 x 60 = 24 frames at 0.07 each, which makes 1.68; the tolerance of 0.15
    // forgives about two frames. The power is read after the throw, so the controller has to keep
    // it until then.
    EXPECT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    // Held for 0.4 s the power swung up to about 24 x 0.07.
    EXPECT_NEAR(Player()->throwPower, 24 * 0.07f, 0.15f);
}

// The player holds the drop button, with a finger on it through the interface like a player's,
// when a hide or a catch hides the group it sits in: that cuts the press short, it is not a
// release, so nothing is thrown. Hidden, the item stays carried; caught, it is hidden with the
// player's hand and the drop button stays as it was. Either way the charge stops.
TEST(ScriptedPlayerTest, AHideOrACatchWhileTheDropButtonIsHeldThrowsNothing) {
    for (const bool caught : {false, true}) {
        SCOPED_TRACE(caught ? "caught" : "hidden");
        // The second round needs a new level, because the first leaves the player hidden.
        LevelRun run;
        std::string error;
        // The script opens two doors on the way to the toy, picks it up and puts a finger on the
        // drop button without ever lifting it. The closing 60 s wait only keeps the run alive,
        // finger down, while the test acts.
        ASSERT_TRUE(run.Start("1", json::parse(R"([
            {"walkTo": "StairHallDoor", "stopAt": 1.4, "within": 20},
            {"lookAt": "StairHallDoor"},
            {"expect": {"window": "doorButton"}, "within": 1},
            {"press": "doorButton"},
            {"wait": 0.8},
            {"walkTo": "NurseryDoor", "stopAt": 1.3, "within": 20},
            {"lookAt": "NurseryDoor"},
            {"expect": {"window": "doorButton"}, "within": 1},
            {"press": "doorButton"},
            {"wait": 0.6},
            {"walkTo": "Toy", "stopAt": 0.6, "within": 10},
            {"lookAt": "Toy"},
            {"expect": {"window": "pickButton"}, "within": 1},
            {"press": "pickButton"},
            {"expect": {"player": "isCarrying"}},
            {"down": "dropButton"},
            {"wait": 0.2},
            {"expect": {"window": "throwPowerSlider"}},
            {"wait": 60}
        ])"),
                              error))
            << error;
        while (!run.bot->finished() && run.bot->currentStep() < 18) run.world.Frames(1);
        // Counted from zero, step 18 is that long wait, so the power slider has been seen and the
        // button is still held. A step that failed on the way would have finished the run, and its
        // failure line is printed here.
        ASSERT_FALSE(run.bot->finished()) << run.bot->failureLine();
        FirstPersonController* p = Player();
        GameObject* toy = GameObject::Find("Toy");
        ASSERT_NE(toy, nullptr);
        if (caught) {
            p->GameOver();
        } else {
            ASSERT_TRUE(p->hidingPlace) << "the toy lies in the nursery bed's volume";
            p->Hide();
        }
        // Half a second, long enough for a mistaken release to throw the toy or for a charge to go
        // on.
        run.world.Frames(30);
        EXPECT_TRUE(p->isCarrying);
        EXPECT_FALSE(p->isCharging);
        EXPECT_EQ(p->pickedItem.get(), toy);
        EXPECT_FALSE(p->uiController->throwPowerSlider->gameObject().activeSelf());
        // Caught: the item goes with the hand; hidden, it is still held.
        EXPECT_EQ(toy->activeSelf(), !caught);
        // This reads the button's own flag, which stays set while the group above it is hidden.
        EXPECT_EQ(p->uiController->dropButton->gameObject().activeSelf(), true);
    }
}

// The options window of a level keeps what its sliders were set to: closing it stores
// "Sensitivity", "Volume" and "MusicVolume" and the look and the music follow them at once.
TEST(ScriptedPlayerTest, TheOptionsSlidersAreStoredWhenTheWindowCloses) {
    LevelRun run;
    std::string error;
    ASSERT_TRUE(run.Start("1", json::parse(R"([
        {"wait": 0.2},
        {"press": "OptionsButton"},
        {"expect": {"window": "optionsWindow"}},
        {"wait": 0.2},
        {"pressButton": "OptionsWindow/ResumeButton"},
        {"expect": {"window": "optionsWindow", "shown": false}},
        {"wait": 0.1}
    ])"),
                          error))
        << error;
    while (!run.bot->finished() && run.bot->currentStep() < 3) run.world.Frames(1);
    // Counted from zero, step 3 is the wait between the window opening and the press that closes
    // it. The sliders are set in that gap, so the values are in place when the window closes.
    UIController* ui = Player()->uiController.get();
    ASSERT_NE(ui, nullptr);
    ui->sensitivitySlider->SetValue(23.5f);
    ui->volumeSlider->SetValue(0.35f);
    ui->musicVolumeSlider->SetValue(0.65f);
    // Plays the rest of the script: the press on ResumeButton, the check that the window is hidden
    // and a short wait.
    run.Run(60 * 5);
    ASSERT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensitivity"), 23.5f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.35f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.65f);
    // Storing the numbers is not enough: the look, the player's audio source and the music source
    // of the running level have to carry them too, without a reload.
    EXPECT_FLOAT_EQ(Player()->m_MouseLook.XSensitivity, 23.5f);
    EXPECT_FLOAT_EQ(Player()->audioSource->volume, 0.35f);
    ASSERT_TRUE(Player()->soundController && Player()->soundController->musicSource);
    EXPECT_FLOAT_EQ(Player()->soundController->musicSource->volume, 0.65f);
}

// A script that is well formed but cannot succeed in its scene.
struct FailCase {
    const char* name;
    const char* script;
    const char* failure;  // part of the one failure line
};

// Messages count steps from 1 and quote the step as compact JSON with its keys in alphabetical
// order, so "below" comes before "enemy" although the script has them the other way round. An
// expectation without "within" is judged at once; with "within": 0.5 it is tried until the half
// second is over. The distance row stops short of the measured number, which varies with the
// enemy's position.
const FailCase kFailCases[] = {
    {"a hidden button", R"([{"wait": 0.1}, {"press": "lockButton"}])",
     R"(step 2 ({"press":"lockButton"}) failed: "lockButton" is not shown)"},
    {"no such element", R"([{"press": "flyButton"}])", "the interface has no element \"flyButton\""},
    {"not a button", R"([{"press": "staminaBar"}])", "\"staminaBar\" is not a button"},
    {"no such object", R"([{"walkTo": "Treasure"}])", "no active object named \"Treasure\""},
    {"a condition that never comes", R"([{"expect": {"player": "levelWon"}, "within": 0.5}])",
     "still not so after 0.5 s: player levelWon is false, expected true"},
    {"a condition false now", R"([{"expect": {"setting": "CompletedLevels", "equals": 3}}])",
     "setting \"CompletedLevels\" is 0, expected 3"},
    {"a walk too short in time", R"([{"walkTo": "Key", "within": 1}])", "did not reach \"Key\" within 1 s"},
    {"the enemy is not that close", R"([{"expect": {"enemy": "isChasing", "equals": false}},
                                        {"expect": {"enemy": "distance", "above": 1}},
                                        {"expect": {"enemy": "distance", "below": 0.1}}])",
     "step 3 ({\"expect\":{\"below\":0.1,\"enemy\":\"distance\"}}) failed: the enemy is "},
    {"a window that is not open", R"([{"expect": {"window": "optionsWindow"}}])",
     "\"optionsWindow\" is hidden"},
};

// Plays the case's script on the scene for at most `frames`: the run must have ended on a
// failure, with one line that names it, and asked the game to quit.
void ExpectFailure(const char* scene, const FailCase& c, int frames) {
    SCOPED_TRACE(c.name);
    LevelRun run;
    std::string error;
    // A fatal assertion returns from this helper only, so the caller's loop still goes on to its
    // next case.
    ASSERT_TRUE(run.Start(scene, json::parse(c.script), error)) << error;
    run.Run(frames);
    ASSERT_TRUE(run.bot->finished());
    EXPECT_EQ(run.bot->exitCode(), 1);
    EXPECT_NE(run.bot->failureLine().find(c.failure), std::string::npos) << run.bot->failureLine();
    EXPECT_EQ(run.bot->failureLine().find('\n'), std::string::npos);
    EXPECT_TRUE(run.world.runtime().quitRequestedFlag());
}

TEST(ScriptedPlayerTest, TheFirstFailingStepEndsTheRunWithOneLine) {
    // Ten seconds of frames outlast the longest limit in the table, 1 s, so a run that is still
    // going by then has not noticed its failure.
    for (const FailCase& c : kFailCases) ExpectFailure("1", c, 60 * 10);
}

TEST(ScriptedPlayerTest, ACatchDuringAnyStepEndsTheRunAtOnce) {
    // Walking, waiting and expecting each get 50 s, so no step can run out of time before the
    // catch. The 0.483 s in the messages is 29 / 60, one frame less than the 30 that run before
    // the catch is set.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"walkTo": "Key", "within": 50}])", "the enemy caught the player on the way to \"Key\""},
        {R"([{"wait": 50}])",
         "step 1 ({\"wait\":50}) failed: the enemy caught the player 0.483 s into the step"},
        {R"([{"expect": {"player": "levelWon"}, "within": 50}])",
         "the enemy caught the player 0.483 s into the step"},
    };
    for (const auto& [script, failure] : cases) {
        SCOPED_TRACE(script);
        LevelRun run;
        std::string error;
        ASSERT_TRUE(run.Start("1", json::parse(script), error)) << error;
        run.Run(30);
        // Shows that the step was still under way, so the failure below can only come from the
        // catch.
        ASSERT_FALSE(run.bot->finished());
        // Sets the flag directly, as waiting for the enemy would make the moment of the catch
        // uncertain. The scripted player then has two frames to notice.
        Player()->isCaught = true;
        run.Run(2);
        ASSERT_TRUE(run.bot->finished());
        EXPECT_EQ(run.bot->exitCode(), 1);
        EXPECT_NE(run.bot->failureLine().find(failure), std::string::npos) << run.bot->failureLine();
    }
}

// A script that has to be refused while it is read, and a part of the reason given.
struct BadFile {
    const char* script;
    const char* error;
};

TEST(ScriptedPlayerTest, BadFilesAreRefusedWithTheStepAndTheReason) {
    // The rows go from a wrong outer shape, through steps without exactly one action, to single
    // keys of the wrong type or with unknown names. Where a good step comes first, as in the
    // fourth row, the message has to blame step 2.
    const BadFile cases[] = {
        {R"({"comment": "no steps"})", "a script is a list of steps"},
        {R"([])", "at least one step"},
        {R"([{"walkTo": "Key", "press": "pickButton"}])", "step 1: needs exactly one of"},
        {R"([{"wait": 1}, {"run": true}])", "step 2: needs exactly one of"},
        {R"([{"wait": -1}])", "\"wait\" takes seconds"},
        {R"([{"walkTo": "Key", "speed": 3}])", "unknown or badly typed key \"speed\""},
        {R"([{"expect": {"player": "isFlying"}}])", "unknown player value isFlying"},
        {R"([{"expect": {"static": "Nobody.value"}}])", "unknown shared value Nobody.value"},
        {R"([{"expect": {"setting": "Volume", "window": "winWindow"}}])", "a condition names one of"},
        {R"([{"expect": {"enemy": "isFlying"}}])", "unknown enemy value isFlying"},
        {R"([{"expect": {"enemy": "distance"}}])", "compared with \"above\" or \"below\""},
        {R"([{"expect": {"enemy": "isDizzy", "above": 2}}])", "compared with \"above\" or \"below\""},
        {R"([{"press": ""}])", "\"press\" takes a name"},
        {R"([{"pressButton": 3}])", "\"pressButton\" takes a name"},
        {R"([{"closeAd": "now"}])", "\"closeAd\" takes true"},
        {R"([{"expect": {"ad": "popup"}}])", "\"ad\" is one of banner, fullScreen, interstitial, video"},
        {R"([{"expect": {"object": "Key", "active": "yes"}}])",
         "\"active\" and \"shown\" take true or false"},
        {R"([{"expect": {"window": "winWindow", "shown": 1}}])",
         "\"active\" and \"shown\" take true or false"},
        {R"([{"expect": {"player": "isCaught", "floor": 1}}])", "\"floor\" takes the enemy's storey number"},
        {R"([{"expect": {"player": 7}}])", "unknown player value 7"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.script);
        // No runtime or scene is set up: a script is checked on its own, before anything could act
        // on it.
        ScriptedPlayer bot;
        std::string error;
        EXPECT_FALSE(bot.LoadJson(json::parse(c.script), "bad.json", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // rfind from position 0 can match only at the very start, so this asks whether the message
        // begins with the file's name.
        EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(MakeScriptedPlayer("/nonexistent/bot.json", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Files no script should be, read without a crash or an exception: one line naming the file.
    TempDir dir;
    // The four are cut off in the middle, nested 5000 deep though well formed, holding bytes that
    // cannot occur in UTF-8, and empty. The deep one would strain a reader that calls itself once
    // per level.
    const std::pair<std::string, std::string> files[] = {
        {"cut.json", R"([{"walkTo": "Key")"},
        {"deep.json", std::string(5000, '[') + std::string(5000, ']')},
        {"binary.json", std::string("[{\"press\": \"\xff\xfe\"}]")},
        {"empty.json", ""},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        const std::string path = dir.path() + "/" + name;
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before the file is read. Binary mode keeps the bytes as they are.
        std::ofstream(path, std::ios::binary) << text;
        // Cleared so that the message of the previous file cannot satisfy the checks.
        error.clear();
        EXPECT_EQ(MakeScriptedPlayer(path, error), nullptr);
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    error.clear();
    EXPECT_EQ(MakeScriptedPlayer(dir.path(), error), nullptr) << "a folder is no script";
    EXPECT_EQ(error.rfind(dir.path() + ": ", 0), 0u) << error;
}

TEST(ScriptedPlayerTest, SharedValuesSettingsAndScenesCanBeExpected) {
    LevelRun run;
    std::string error;
    // Needs the settings store that LevelRun's constructor installed, so it cannot move above
    // `run`.
    Settings::SetFloat("Volume", 0.5f);
    // No step has a "within", so each condition has to hold at the moment it is reached.
    ASSERT_TRUE(run.Start("1", json::parse(R"([
        {"expect": {"scene": "1"}},
        {"expect": {"static": "ControlTypeScript.controlScheme", "equals": 0}},
        {"expect": {"setting": "Sensitivity", "equals": 0.0}},
        {"expect": {"player": "foodCount", "equals": 0}},
        {"expect": {"object": "Key"}},
        {"expect": {"object": "Dragon", "active": false}}
    ])"),
                          error))
        << error;
    run.Run(60 * 5);
    EXPECT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
}

// The main menu as the player meets it, with the bot's finger on its buttons by object name.
TEST(ScriptedPlayerTest, SceneButtonsWorkTheMainMenu) {
    LevelRun run;
    std::string error;
    // A name such as "OptionsWindow/CloseButton" picks the button by its parent as well. Each
    // press is followed by a check of its effect, so a dead button fails on the step right after
    // it. levelToLoad is read once the scene is "Loading", so the shared value has to outlive the
    // menu.
    ASSERT_TRUE(run.Start("MainMenu", json::parse(R"([
        {"pressButton": "OptionsButton"},
        {"expect": {"object": "OptionsWindow"}},
        {"pressButton": "Language9"},
        {"expect": {"setting": "Language", "equals": 9}},
        {"pressButton": "OptionsWindow/CloseButton"},
        {"expect": {"object": "OptionsWindow", "active": false}},
        {"pressButton": "PlayButton"},
        {"expect": {"object": "GeneralMenu", "active": false}},
        {"pressButton": "Level1"},
        {"expect": {"scene": "Loading"}, "within": 0.5},
        {"expect": {"static": "MainMenuScript.levelToLoad", "equals": 1}}
    ])"),
                          error))
        << error;
    run.Run(60 * 5);
    EXPECT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
}

// LevelRun adds neither an ad service nor a renderer, so "closeAd" and "screenshot" fail for want
// of one, while the expected banner merely stays away until its 0.2 s are over. The locked level
// fails as step 2, which also shows that the press on PlayButton worked.
const FailCase kSceneFailCases[] = {
    {"no such object", R"([{"pressButton": "FlyButton"}])",
     R"(step 1 ({"pressButton":"FlyButton"}) failed: no object named "FlyButton" in the scene "MainMenu")"},
    {"not a button", R"([{"pressButton": "Tagline"}])", R"("Tagline" is not a button)"},
    {"a closed window's button", R"([{"pressButton": "Language3"}])", R"(button "Language3" is not shown)"},
    {"a locked level", R"([{"pressButton": "PlayButton"}, {"pressButton": "Level5"}])",
     R"(step 2 ({"pressButton":"Level5"}) failed: button "Level5" is not interactable)"},
    {"a button under another window", R"([{"pressButton": "GeneralMenu/CloseButton"}])",
     R"(no object named "GeneralMenu/CloseButton")"},
    {"no ad service", R"([{"closeAd": true}])", "this run has no ad service"},
    {"no renderer", R"([{"screenshot": "menu.png"}])", "this run has no renderer"},
    {"no banner", R"([{"expect": {"ad": "banner"}, "within": 0.2}])",
     "still not so after 0.2 s: the banner ad is not shown"},
};

TEST(ScriptedPlayerTest, SceneButtonFailuresSayWhatIsWrongWithTheButton) {
    for (const FailCase& c : kSceneFailCases) ExpectFailure("MainMenu", c, 60 * 5);
}

// The simulated network of a headless run, where a full-screen ad would close by itself only
// after a long while: here only the press on its close button can end it in time.
struct AdRun {
    AdRun() {
        // With a fill rate of 1 no request goes unfilled. The 100 s are far beyond the 8 s of the
        // longest run below.
        AdSimulationOptions o;
        o.fillRate = 1.0f;
        o.headlessCloseSeconds = 100.0f;
        // Added while AdRun is built, so the service is in place before Start adds the scripted
        // player and loads the scene.
        ads = &run.world.runtime().AddSystem(std::make_unique<AdsSystem>(o, 5, true));
    }
    LevelRun run;
    // The runtime inside `run` owns the system, so this pointer is good only as long as `run`
    // lives.
    AdsSystem* ads = nullptr;
};

TEST(ScriptedPlayerTest, CloseAdWaitsForAnAdAndFailsWithoutOne) {
    AdRun r;
    std::string error;
    // The first step passes because no ad is open; the second gives up after 0.3 s, well inside
    // the two seconds of frames below.
    ASSERT_TRUE(r.run.Start("MainMenu", json::parse(R"([
        {"expect": {"ad": "fullScreen", "shown": false}},
        {"closeAd": true, "within": 0.3}
    ])"),
                            error))
        << error;
    r.run.Run(60 * 2);
    EXPECT_NE(r.run.bot->failureLine().find("no full-screen ad is open after 0.3 s"), std::string::npos)
        << r.run.bot->failureLine();
}

TEST(ScriptedPlayerTest, CloseAdPressesTheInterstitialsCloseButton) {
    AdRun shown;
    std::string error;
    // The limits of 3 s leave time for ads that are requested only after Start has returned. The
    // last two steps check that closing takes the interstitial away and leaves the banner on
    // screen.
    ASSERT_TRUE(shown.run.Start("MainMenu", json::parse(R"([
        {"expect": {"ad": "banner"}, "within": 3},
        {"expect": {"ad": "interstitial"}, "within": 3},
        {"expect": {"ad": "video", "shown": false}},
        {"closeAd": true},
        {"expect": {"ad": "fullScreen", "shown": false}},
        {"expect": {"ad": "banner"}}
    ])"),
                                error))
        << error;
    // Declared after `shown`, so both ads are destroyed before the runtime whose network serves
    // them.
    InterstitialAd interstitial("unit-i");
    BannerView banner("unit-b", AdSize::Banner, AdPosition::BottomLeft);
    bool closed = false;
    // Nothing else shows the ad: it opens itself once loaded, while the script is waiting for it.
    interstitial.OnAdLoaded += [&](const void*, const AdEventArgs&) { interstitial.Show(); };
    interstitial.OnAdClosed += [&](const void*, const AdEventArgs&) { closed = true; };
    interstitial.LoadAd(AdRequest::Builder().Build());
    banner.LoadAd(AdRequest::Builder().Build());
    // The ad would close by itself only after 100 s, so an exit code of 0 within these eight means
    // that the press closed it.
    shown.run.Run(60 * 8);
    EXPECT_EQ(shown.run.bot->exitCode(), 0) << shown.run.bot->failureLine();
    // Run stops as soon as the script has finished; a few more frames let a closed event that is
    // still on its way arrive.
    shown.run.world.Frames(3);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace qm::test
