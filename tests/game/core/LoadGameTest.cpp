/*
 * Runs LoadGame's loading screen in a simulated world and checks its bar steps, ad request, music
 * volume and hint choice. LoadingScreen wires the objects while they are switched off, and Create
 * activates them once a test has set its state. Watch then steps single frames while a BarWatch on
 * the bar writes fill and ad changes into a Visit, until the scene named 7 is active. The
 * MenuTestWorld must exist before the screen is built in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/ADSControl.h"
#include "game/core/LoadGame.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/LevelInterface.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

// The loading screen built in code over an empty build list, with level 7 chosen.
class LoadingScreen {
public:
    LoadingScreen(MenuTestWorld& w, int hintCount) {
        UseEmptyScenes(w);
        MainMenuScript::levelToLoad = 7;
        GameObject* canvas = w.MakeCanvas();
        bar = GameObject::Create("Bar", &canvas->transform())->AddComponent<Image>();
        // A start value other than zero, so that the check for 0 in Watch shows that LoadGame
        // empties the bar itself.
        bar->SetFillAmount(0.5f);
        for (int i = 0; i < hintCount; ++i) {
            hints.push_back(GameObject::Create("Hint" + std::to_string(i), &canvas->transform()));
            // Even hints start shown and odd ones hidden, so with six hints 0, 2 and 4 are on and
            // the loader has to switch some off as well as one on.
            hints.back()->SetActive(i % 2 == 0);
        }
        object = GameObject::Create("Loading");
        // Switched off before the components are added, so LoadGame does not start until
        // progressImage and hints are set.
        object->SetActive(false);
        music = object->AddComponent<AudioSource>();
        loader = object->AddComponent<LoadGame>();
        loader->progressImage = bar;
        for (GameObject* h : hints) loader->hints.push_back(h);
    }
    void Create() { object->SetActive(true); }
    std::vector<int> ShownHints() const {
        std::vector<int> shown;
        for (size_t i = 0; i < hints.size(); ++i)
            if (hints[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    // These pointers own nothing and are no longer valid once the level load removes the screen; a
    // test that may step past that point holds the bar in a Ref.
    Image* bar;
    std::vector<GameObject*> hints;
    GameObject* object;
    AudioSource* music;
    LoadGame* loader;
};

// One visit of the loading screen, watched frame by frame until the level has loaded.
struct Visit {
    std::vector<float> fills;  // the bar after each increment
    int adAtIncrement = 0;     // 0: no full-screen ad was asked for
    int ads = 0;
    double loadedAt = -1.0;  // game seconds from creation to the frame that loaded the level
    bool barAboveFull = false;
    AdCalls calls;
};

// Reads the bar late in every frame, after the routine's step and before a level load of the
// frame removes the screen.
class BarWatch : public Component {
public:
    Ref<Image> bar;
    MenuTestWorld* world = nullptr;
    Visit* visit = nullptr;
    void LateUpdate() override {
        if (!bar) return;
        const float fill = bar->fillAmount();
        if (fill > 1.0f) visit->barAboveFull = true;
        // The fill is stored before the ad count is read, so an ad asked for in the same frame as
        // the third increment gives adAtIncrement 3. Because last starts at 0, the emptied bar is
        // not counted as an increment.
        if (fill != last) visit->fills.push_back(fill);
        last = fill;
        const int ads = world->Calls().simpleAds;
        if (ads > visit->ads && visit->adAtIncrement == 0)
            visit->adAtIncrement = static_cast<int>(visit->fills.size());
        visit->ads = ads;
    }

private:
    float last = 0.0f;
};

Visit Watch(MenuTestWorld& w, LoadingScreen& screen) {
    Visit v;
    // The watcher goes on before Create, so it is in place for the first increment.
    BarWatch* watch = screen.bar->gameObject().AddComponent<BarWatch>();
    watch->bar = screen.bar;
    watch->world = &w;
    watch->visit = &v;
    const double start = Time::timeAsDouble();
    screen.Create();
    // No frame has run since Create, so the bar must be emptied during activation itself.
    EXPECT_FLOAT_EQ(screen.bar->fillAmount(), 0.0f);
    // The cap of 1800 frames is 30 seconds at 60 frames a second, well past the longest allowed
    // load; if it is reached, loadedAt stays at -1 and the callers' assertion fails.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        w.world.Frames(1);
        if (SceneManager::GetActiveScene().name == "7") {
            v.loadedAt = Time::timeAsDouble() - start;
            break;
        }
    }
    v.calls = w.Calls();
    return v;
}

class LoadingSeeds : public ::testing::TestWithParam<int> {};

TEST_P(LoadingSeeds, FillsInFiveToSevenStepsAndLoadsTheLevelInTime) {
    MenuTestWorld w(static_cast<uint64_t>(GetParam()));
    w.ReadyAds();
    LoadingScreen screen(w, 6);
    Visit v = Watch(w, screen);
    ASSERT_GE(v.loadedAt, 0.0) << "the level never loaded";
    EXPECT_FALSE(v.barAboveFull);
    EXPECT_GE(v.fills.size(), 5u);
    EXPECT_LE(v.fills.size(), 7u);
    EXPECT_GE(v.fills.back(), 0.99f);
    // Each of the (at most seven) waits can end up to one frame late.
    EXPECT_GE(v.loadedAt, 4.5);
    EXPECT_LE(v.loadedAt, 20.3 + 7.0 / 60.0);
    EXPECT_EQ(v.ads, 1) << "one full-screen ad per visit";
    EXPECT_TRUE(v.adAtIncrement == 3 || v.adAtIncrement == 4) << "at increment " << v.adAtIncrement;
    // adAtIncrement counts from 1 and fills from 0, so for 3 this reads fills[2], and the check
    // below reads fills[1]. Together they require the ad to come with the first increment that
    // reaches 60 %.
    EXPECT_GE(v.fills[v.adAtIncrement - 1], 0.6f);
    if (v.adAtIncrement > 1) {
        EXPECT_LT(v.fills[v.adAtIncrement - 2], 0.6f);
    }
    EXPECT_EQ(v.calls.bannerRequests, 1);
    EXPECT_EQ(v.calls.bannerHides, 1);
}

// Range leaves out its end, so this runs seeds 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, LoadingSeeds, ::testing::Range(1, 41));

TEST(LoadingScreen, WithAdsOffAsksForNoAdButStillHidesTheBanner) {
    MenuTestWorld w;
    w.ReadyAds();
    ADSControl::adsOff = true;
    LoadingScreen screen(w, 3);
    Visit v = Watch(w, screen);
    ASSERT_GE(v.loadedAt, 0.0);
    // Comparing the whole struct also fails on a banner or full-screen request, not just on a
    // missing hide.
    EXPECT_EQ(v.calls, (AdCalls{0, 1, 0, 0}));
}

TEST(LoadingScreen, AnAdSwitchClearedAfterSixtyPercentAsksAtTheNextIncrement) {
    MenuTestWorld w;
    w.ReadyAds();
    ADSControl::adsOff = true;
    LoadingScreen screen(w, 3);
    // The Ref turns false when the level load destroys the bar, which ends the loops below before
    // they read a dead object.
    Ref<Image> bar(screen.bar);
    screen.Create();
    while (bar && bar->fillAmount() < 0.6f) w.world.Frames(1);
    ASSERT_TRUE(bar);
    const float atSixty = bar->fillAmount();
    // If one step went from below 0.6 to full, no later increment is left to ask for the ad.
    if (atSixty >= 0.99f) GTEST_SKIP() << "this seed reached 60 % and full together";
    ADSControl::adsOff = false;
    w.world.Frames(1);
    // The fill has not moved yet, so clearing the switch must not trigger a request by itself.
    EXPECT_EQ(w.Calls().simpleAds, 0);
    while (bar && bar->fillAmount() == atSixty) w.world.Frames(1);
    EXPECT_EQ(w.Calls().simpleAds, 1);
}

TEST(LoadingScreen, PlaysAtTheStoredMusicVolumeTakenOnce) {
    MenuTestWorld w;
    Settings::SetFloat("MusicVolume", 0.35f);
    LoadingScreen screen(w, 2);
    screen.Create();
    EXPECT_FLOAT_EQ(screen.music->volume, 0.35f);
    // The fixture never assigns musicSource, so the loader must have found the AudioSource on its
    // own object.
    EXPECT_EQ(screen.loader->musicSource.get(), screen.music);
    Settings::SetFloat("MusicVolume", 0.9f);
    w.world.Seconds(1.0);
    EXPECT_FLOAT_EQ(screen.music->volume, 0.35f);
}

TEST(LoadingScreen, ShowsExactlyOneHint) {
    MenuTestWorld w;
    LoadingScreen one(w, 1);
    // The fixture leaves hint 0 shown; hiding it means the test passes only if the loader shows
    // it.
    one.hints[0]->SetActive(false);
    one.Create();
    EXPECT_EQ(one.ShownHints(), std::vector<int>{0});
}

TEST(LoadingScreen, EachHintIsAboutEquallyLikely) {
    MenuTestWorld w(7);
    LoadingScreen screen(w, 6);
    screen.Create();
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 600; ++i) {
        screen.loader->ShowHint();
        const std::vector<int> shown = screen.ShownHints();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], screen.loader->shownHint());
        ++counts[shown[0]];
    }
    // 600 draws over 6 hints average 100 each with a standard deviation of about 9, so the limits
    // lie more than four deviations away, and the fixed seed keeps the result repeatable.
    for (int c : counts) {
        EXPECT_GT(c, 60);
        EXPECT_LT(c, 140);
    }
}

}  // namespace
}  // namespace qm::test
