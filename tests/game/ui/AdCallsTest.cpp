/*
 * Checks which ad calls the listed button operations make, as tables of cases run through one
 * parameterised test. The test builds the owner of the operation, lets it start, sets the remote
 * switch, forgets the calls made so far and then calls the operation by name through Operations.
 * It compares the whole AdCalls value, so an unexpected extra call fails just as a missing one
 * does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Operations.h"
#include "game/ads/ADSControl.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/LevelInterface.h"
#include "tests/game/ui/MainMenuInCode.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

// The ad calls of every button operation of the main menu and of the level interface, with the
// remote switch clear and set.
struct AdCase {
    // Any value other than "level" selects the menu in the test.
    const char* owner;  // "menu" or "level"
    const char* operation;
    bool adsOff;
    AdCalls expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a case with it, for example
// "level.CloseTasks ads off", instead of the bytes of the struct.
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.owner << "." << c.operation << (c.adsOff ? " ads off" : " ads on");
}

class OperationAds : public ::testing::TestWithParam<AdCase> {};

TEST_P(OperationAds, AskForTheAdsOfTheirMoment) {
    const AdCase& c = GetParam();
    MenuTestWorld w;
    UseEmptyScenes(w);
    ASSERT_TRUE(w.world.runtime().scenes().LoadNow("7"));
    w.ReadyAds();
    Component* target = nullptr;
    // Only the owner that the case needs is built. The optionals stand outside the branches so
    // that it lives on past the last use of target.
    std::optional<LevelInterface> level;
    std::optional<MainMenuInCode> menu;
    if (std::string(c.owner) == "level") {
        level.emplace(w);
        level->Start(w);
        target = level->ui;
    } else {
        menu.emplace(w);
        menu->Create();
        w.world.Frames(1);
        target = menu->menu;
    }
    // The switch is static, so each case writes it and none depends on what the case before it
    // left.
    ADSControl::adsOff = c.adsOff;
    w.ForgetCalls();
    // An unknown name must end the test here, because op is dereferenced next.
    const Operations::Info* op = Operations::Find(*target, c.operation);
    ASSERT_NE(op, nullptr);
    op->call(*target, 3);
    EXPECT_EQ(w.Calls(), c.expected);
}

// The counts stand in the order banner, hide, simple, rewarded: {0, 1, 1, 0} is one hide call and
// one simple ad.
constexpr AdCalls kNone{};
constexpr AdCalls kBanner{1, 0, 0, 0};
constexpr AdCalls kHide{0, 1, 0, 0};
constexpr AdCalls kSimple{0, 0, 1, 0};
constexpr AdCalls kBannerAndSimple{1, 0, 1, 0};
constexpr AdCalls kHideAndSimple{0, 1, 1, 0};
constexpr AdCalls kRewarded{0, 0, 0, 1};

// Opening the options hides the banner whatever the switch says; the switch only suppresses the
// calls that show ads.
INSTANTIATE_TEST_SUITE_P(Menu, OperationAds,
                         ::testing::Values(AdCase{"menu", "OpenGeneralMenu", false, kBannerAndSimple},
                                           AdCase{"menu", "OpenGeneralMenu", true, kNone},
                                           AdCase{"menu", "OpenOptionsWindow", false, kHide},
                                           AdCase{"menu", "OpenOptionsWindow", true, kHide},
                                           AdCase{"menu", "CloseOptionsWindow", false, kBannerAndSimple},
                                           AdCase{"menu", "CloseOptionsWindow", true, kNone},
                                           AdCase{"menu", "OpenStartGameWindow", false, kNone},
                                           AdCase{"menu", "LoadLevel", false, kNone},
                                           AdCase{"menu", "SetLanguage", false, kNone},
                                           AdCase{"menu", "ChooseJoystContr", false, kNone},
                                           AdCase{"menu", "ChooseSwContr", false, kNone}));

// The level mirrors the menu: opening the options shows the banner and closing them hides it.
// Hiding and the rewarded ad of ContinueGame go through even with the switch set.
INSTANTIATE_TEST_SUITE_P(
    Level, OperationAds,
    ::testing::Values(
        AdCase{"level", "OpenOptionsWindow", false, kBanner},
        AdCase{"level", "OpenOptionsWindow", true, kNone},
        AdCase{"level", "CloseOptionsWindow", false, kHideAndSimple},
        AdCase{"level", "CloseOptionsWindow", true, kHide}, AdCase{"level", "OpenHelpWindow", false, kNone},
        AdCase{"level", "CloseHelpWindow", false, kSimple}, AdCase{"level", "CloseHelpWindow", true, kNone},
        AdCase{"level", "OpenCurrentTasksWindow", false, kNone},
        AdCase{"level", "CloseTasks", false, kSimple}, AdCase{"level", "CloseTasks", true, kNone},
        AdCase{"level", "RestartGame", false, kSimple}, AdCase{"level", "RestartGame", true, kNone},
        AdCase{"level", "ExitToMenu", false, kSimple}, AdCase{"level", "ExitToMenu", true, kNone},
        AdCase{"level", "ContinueGame", false, kRewarded}, AdCase{"level", "ContinueGame", true, kRewarded},
        AdCase{"level", "Show", false, kSimple}, AdCase{"level", "Show", true, kNone}));

}  // namespace
}  // namespace qm::test
