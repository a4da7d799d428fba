/*
 * Tests how the control selector applies a stored or clicked scheme to three things: the static
 * controlScheme, the marks on the two buttons, and the look controls. The scheme and the marks
 * change at once, while the look controls go through a timed sequence that first hides both and
 * then shows the chosen one. The tests step game time to points before, between and after those
 * two changes. Build must come after any stored setting, because the selector reads it at
 * start-up.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/ControlTypeScript.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {
namespace {

// The level's selector with its two marked buttons and both look controls shown, as a level
// scene starts. controlScheme begins at a value no scheme has, so every write to it shows.
class SchemeSelector : public ::testing::Test {
protected:
    // The field is static and outlives the fixture, so TearDown puts back 0 for the tests that
    // follow.
    void SetUp() override { ControlTypeScript::controlScheme = 9; }
    void TearDown() override { ControlTypeScript::controlScheme = 0; }

    void Build() {
        GameObject* canvas = w.MakeCanvas();
        joystick = w.MakeMarkedButton("JoystickScheme", *canvas);
        swipe = w.MakeMarkedButton("SwipeScheme", *canvas);
        swipeArea = GameObject::Create("SwipeArea", &canvas->transform());
        lookStick = GameObject::Create("LookJoystick", &canvas->transform());
        selector = canvas->AddComponent<ControlTypeScript>();
        // The fields are filled before the first frame, because start-up already works with the
        // buttons and controls.
        selector->joystickButton = joystick;
        selector->swipeButton = swipe;
        selector->swipeControls = swipeArea;
        selector->joystickControls = lookStick;
        w.world.Frames(1);  // start-up
    }
    // Which look controls show: 's' swipe, 'j' joystick, "" none.
    std::string Shown() const {
        // Both controls showing gives "sj", so one comparison covers both states.
        std::string s;
        if (swipeArea->activeSelf()) s += 's';
        if (lookStick->activeSelf()) s += 'j';
        return s;
    }

    MenuTestWorld w;
    Button* joystick = nullptr;
    Button* swipe = nullptr;
    GameObject* swipeArea = nullptr;
    GameObject* lookStick = nullptr;
    ControlTypeScript* selector = nullptr;
};

// With no scheme stored, scheme 0 applies. The timing is pinned from both sides: both controls are
// gone by 1.15 s, and the swipe area is back by 1.15 + 1.1 = 2.25 s.
TEST_F(SchemeSelector, AFreshInstallationPlaysWithTheSwipeArea) {
    Build();
    EXPECT_EQ(ControlTypeScript::controlScheme, 0);
    EXPECT_TRUE(MenuTestWorld::MarkShown(*swipe));
    EXPECT_FALSE(swipe->IsInteractable());
    EXPECT_FALSE(MenuTestWorld::MarkShown(*joystick));
    EXPECT_TRUE(joystick->IsInteractable());
    EXPECT_EQ(Shown(), "sj");
    w.world.Seconds(1.15);
    EXPECT_EQ(Shown(), "");
    w.world.Seconds(1.1);
    EXPECT_EQ(Shown(), "s");
}

TEST_F(SchemeSelector, TheSchemeChosenInTheMenuReachesTheLevelAtItsStart) {
    Settings::SetInt("ContrType", 1);
    Build();
    EXPECT_EQ(ControlTypeScript::controlScheme, 1);
    EXPECT_TRUE(MenuTestWorld::MarkShown(*joystick));
    EXPECT_FALSE(joystick->IsInteractable());
    // At 2.0 s nothing shows yet and at 2.3 s the joystick does, so the second step falls between
    // the two.
    w.world.Seconds(2.0);
    EXPECT_EQ(Shown(), "");
    w.world.Seconds(0.3);
    EXPECT_EQ(Shown(), "j");
}

TEST_F(SchemeSelector, AChoiceInAPausedWindowSwitchesTheSchemeAtOnceAndTheControlsAfterResuming) {
    Build();
    w.world.Seconds(2.5);
    ASSERT_EQ(Shown(), "s");
    Time::SetTimeScale(0.0f);
    joystick->Click();  // the listener the selector added at its start
    EXPECT_EQ(Settings::GetInt("ContrType"), 1);
    EXPECT_EQ(ControlTypeScript::controlScheme, 1);
    EXPECT_TRUE(MenuTestWorld::MarkShown(*joystick));
    EXPECT_FALSE(MenuTestWorld::MarkShown(*swipe));
    // The sequence runs on scaled time: five seconds at time scale 0 do not move it, and its first
    // step comes only after resuming.
    w.world.Seconds(5.0);
    EXPECT_EQ(Shown(), "s");
    Time::SetTimeScale(1.0f);
    w.world.Seconds(1.15);
    EXPECT_EQ(Shown(), "");
    w.world.Seconds(1.1);
    EXPECT_EQ(Shown(), "j");

    swipe->Click();
    EXPECT_EQ(ControlTypeScript::controlScheme, 0);
    w.world.Seconds(2.3);
    EXPECT_EQ(Shown(), "s");
}

TEST_F(SchemeSelector, TheChosenSchemesButtonCannotBePressedAgain) {
    Build();
    w.world.Seconds(2.5);
    // This button belongs to the current scheme and is not interactable. A new sequence would have
    // hidden the swipe area by 1.15 s.
    swipe->Click();
    w.world.Seconds(1.15);
    // No new run of the sequence started: the swipe area stays.
    EXPECT_EQ(Shown(), "s");
}

// Choices at 0.5, 1.0 and 1.5 s overlap the start-up sequence and each other. The check at 4.0 s
// comes after all of them have run out, so a late step of an older sequence would show.
TEST_F(SchemeSelector, OverlappingChoicesEndOnTheLastOne) {
    Build();
    w.world.Seconds(0.5);
    joystick->Click();
    w.world.Seconds(0.5);
    swipe->Click();
    w.world.Seconds(0.5);
    joystick->Click();
    w.world.Seconds(2.5);
    EXPECT_EQ(Shown(), "j");
    EXPECT_EQ(ControlTypeScript::controlScheme, 1);
}

// Scheme 4 matches no button, so controlScheme keeps the 9 from SetUp. The sequence still hides
// both controls but brings none back.
TEST_F(SchemeSelector, AnUnknownStoredSchemeMarksNothingAndHidesBothControls) {
    Settings::SetInt("ContrType", 4);
    Build();
    EXPECT_EQ(ControlTypeScript::controlScheme, 9);
    EXPECT_FALSE(MenuTestWorld::MarkShown(*swipe));
    EXPECT_FALSE(MenuTestWorld::MarkShown(*joystick));
    w.world.Seconds(5.0);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace qm::test
