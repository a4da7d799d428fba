/*
 * Plays a loaded level in-process, feeds it injected keys, pad buttons, mouse motion, focus
 * changes and a full-screen ad, and checks which window is shown, how game time runs and whether
 * the pointer is captured. The fixture adds the ad system, loads the scene and keeps plain
 * pointers into it, which the tests and helpers share. An injection shows its effect only once
 * frames have run, so the tests go in a fixed rhythm: inject, run frames, check.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSystem.h"
#include "engine/ads/Advertisement.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIController.h"
#include "tests/game/bot/LevelRun.h"

namespace qm::test {
namespace {

// Level 1 of the real assets on a fresh machine (empty settings), played from the desktop:
// keys, the mouse, the window's focus and a full-screen ad over the running level.
class DesktopLevel : public ::testing::Test {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can use player, ui
    // and enemy without null checks.
    void SetUp() override {
        // No jitter and a fill rate of 1 take chance out of the simulated ads; the ad test relies
        // on that for its fixed waits.
        AdSimulationOptions o;
        o.latencyJitter = 0.0f;
        o.serviceFillRate = 1.0f;
        ads = &run.world.runtime().AddSystem(std::make_unique<AdsSystem>(o, 1, false));
        input = run.world.runtime().GetSystem<InputSystem>();
        ASSERT_TRUE(run.world.runtime().scenes().LoadNow("1")) << run.world.runtime().scenes().lastError();
        run.world.Frames(2);
        player = GameObject::FindWithTag("Player")->GetComponent<FirstPersonController>();
        ASSERT_TRUE(player && player->uiController);
        ui = player->uiController.get();
        enemy = GameObject::FindWithTag("Enemy");
        ASSERT_NE(enemy, nullptr);
    }
    // The control scheme is static and outlives the fixture. Without the reset, scheme 1 from
    // MouseLookSchemes would carry over into the next test in the process.
    void TearDown() override { ControlTypeScript::controlScheme = 0; }
    // The key is down for one frame and up for the next, so two calls in a row are two presses,
    // not one long hold.
    void Press(Key key) {
        Input::InjectKey(key, true);
        run.world.Frames(1);
        Input::InjectKey(key, false);
        run.world.Frames(1);
    }
    void PressPad(GamepadButton b) {
        Input::InjectGamepadButton(b, true);
        run.world.Frames(1);
        Input::InjectGamepadButton(b, false);
        run.world.Frames(1);
    }
    // A null reference counts as not shown, just like an inactive window. WindowKeys therefore
    // sees its window shown before it expects it gone.
    static bool Shown(const Ref<GameObject>& w) { return w && w->activeInHierarchy(); }
    bool AnyWindow() const { return ui->AnyWindowShown(); }

    LevelRun run;
    AdsSystem* ads = nullptr;
    InputSystem* input = nullptr;
    FirstPersonController* player = nullptr;
    UIController* ui = nullptr;
    GameObject* enemy = nullptr;
};

TEST_F(DesktopLevel, ALevelEnteredBeforeTheMenuStartsFromTheFirstRunSettings) {
    EXPECT_EQ(Settings::GetInt("1stTimeInGame"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensitivity"), 4.9f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(Settings::GetInt("Language"), 0);
    EXPECT_FLOAT_EQ(player->m_MouseLook.XSensitivity, 4.9f) << "the mouse turns the view";
    EXPECT_FLOAT_EQ(ui->volumeSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(ui->musicVolumeSlider->value(), 1.0f);
}

struct WindowKey {
    const char* name;
    Key key;
    // A pointer to member, because the parameters are built before any fixture has a UIController.
    // The test binds it to its own ui.
    Ref<GameObject> UIController::*window;
};

class WindowKeys : public DesktopLevel, public ::testing::WithParamInterface<WindowKey> {};

TEST_P(WindowKeys, OpenAndCloseTheirWindowAndEscapeClosesItToo) {
    const WindowKey c = GetParam();
    const Ref<GameObject>& window = ui->*c.window;
    Press(c.key);
    EXPECT_TRUE(Shown(window));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Press(c.key);
    EXPECT_FALSE(Shown(window)) << "the same key closes it";
    EXPECT_FALSE(AnyWindow()) << "and opens nothing else";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Opened again to try the other way out. Escape in plain play opens the options window, so the
    // AnyWindow check below also catches an Escape that closes one window and opens another.
    Press(c.key);
    ASSERT_TRUE(Shown(window));
    Press(Key::Escape);
    EXPECT_FALSE(AnyWindow());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeys,
                         ::testing::Values(WindowKey{"P", Key::P, &UIController::optionsWindow},
                                           WindowKey{"F1", Key::F1, &UIController::helpWindow},
                                           WindowKey{"T", Key::T, &UIController::tasksWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopLevel, EscapeAndTheGamepadPauseAndResume) {
    Press(Key::Escape);
    EXPECT_TRUE(Shown(ui->optionsWindow));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Press(Key::Escape);
    EXPECT_FALSE(AnyWindow());
    PressPad(GamepadButton::Start);
    EXPECT_TRUE(Shown(ui->optionsWindow));
    PressPad(GamepadButton::Start);
    EXPECT_FALSE(AnyWindow());
    Press(Key::F1);
    PressPad(GamepadButton::B);
    EXPECT_FALSE(AnyWindow());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DesktopLevel, ThePointerIsCapturedInPlayAndFreeWhileAWindowIsOpen) {
    EXPECT_TRUE(input->pointerCaptured());
    EXPECT_TRUE(Input::lookCaptured());
    Press(Key::P);
    EXPECT_FALSE(input->pointerCaptured());
    Press(Key::P);
    EXPECT_TRUE(input->pointerCaptured());
}

// Plain motion, no button held, turns the view in both control schemes.
class MouseLookSchemes : public DesktopLevel, public ::testing::WithParamInterface<int> {};

TEST_P(MouseLookSchemes, PlainMouseMotionTurnsTheView) {
    ControlTypeScript::controlScheme = GetParam();
    const glm::quat before = player->transform().rotation();
    for (int i = 0; i < 10; ++i) {
        // The position stays put and only the delta counts: ten frames of 8 make 80 units of
        // motion.
        Input::InjectMouseMotion({640, 360}, {8, 0});
        run.world.Frames(1);
    }
    // The rotation from before to after, reduced to its angle, so the check does not depend on the
    // axis or direction of the turn.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * player->transform().rotation()));
    EXPECT_GT(turned, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Schemes, MouseLookSchemes, ::testing::Values(0, 1));

TEST_F(DesktopLevel, LosingTheFocusPausesAndNothingRunsUntilItComesBack) {
    ASSERT_TRUE(input->pointerCaptured());
    Input::InjectFocus(false);
    run.world.Frames(1);
    EXPECT_TRUE(Shown(ui->optionsWindow)) << "the level comes back paused";
    EXPECT_FALSE(input->pointerCaptured());
    // Both values are taken after the frame that opened the window. An open window stops game time
    // by itself, so the hook count is what shows the hold, and seeing it above zero here gives the
    // later zero its meaning.
    const double gameTime = Time::timeAsDouble();
    const int64_t hooks = run.world.runtime().hookCallsLastFrame();
    EXPECT_GT(hooks, 0);
    run.world.Frames(60);
    EXPECT_TRUE(run.world.runtime().worldHeld());
    EXPECT_EQ(run.world.runtime().hookCallsLastFrame(), 0);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), gameTime);
    Input::InjectFocus(true);
    run.world.Frames(2);
    EXPECT_FALSE(run.world.runtime().worldHeld());
    EXPECT_TRUE(Shown(ui->optionsWindow));
    Press(Key::Escape);
    EXPECT_TRUE(input->pointerCaptured());
}

TEST_F(DesktopLevel, TheEnemyStandsStillUnderAFullScreenVideoWhichEscapeCloses) {
    Advertisement::Initialize("game", true);
    run.world.Seconds(3.0);
    ASSERT_TRUE(Advertisement::IsReady(AdNetwork::defaultPlacement));
    // The enemy stops now and then on its round: show the ad while it walks.
    bool walking = false;
    // At most 120 tries of 0.25 s, which is 30 s of game time. Moving more than 0.1 in one try
    // means an average speed above 0.4 units per second, so a standing enemy does not pass.
    for (int i = 0; i < 120 && !walking; ++i) {
        const glm::vec3 was = enemy->transform().position();
        run.world.Seconds(0.25);
        walking = glm::distance(was, enemy->transform().position()) > 0.1f;
    }
    ASSERT_TRUE(walking) << "the enemy is on its round";
    Advertisement::Show(AdNetwork::defaultPlacement);
    run.world.Frames(1);
    ASSERT_NE(ads->network().fullScreen(), nullptr);
    EXPECT_FALSE(input->pointerCaptured()) << "the pointer is free over the ad";
    const glm::vec3 at = enemy->transform().position();
    Press(Key::Escape);  // too early: the skip button is not there yet
    // The wait does two jobs: an ad still open after it shows that the early Escape was not kept
    // for later, and the skip button gets time to appear.
    run.world.Seconds(6.0);
    EXPECT_NE(ads->network().fullScreen(), nullptr);
    EXPECT_EQ(enemy->transform().position(), at);
    EXPECT_FALSE(AnyWindow()) << "Escape under the ad did not pause the game";
    Press(Key::Escape);
    EXPECT_EQ(ads->network().fullScreen(), nullptr);
    EXPECT_FALSE(AnyWindow()) << "the Escape that closed the ad did not reach the game";
    EXPECT_TRUE(input->pointerCaptured());
    run.world.Seconds(0.25);
    EXPECT_GT(glm::distance(at, enemy->transform().position()), 0.05f) << "the round goes on from where it stood";
}

}  // namespace
}  // namespace qm::test
