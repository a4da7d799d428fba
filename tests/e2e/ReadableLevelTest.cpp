/*
 * Plays level 1 with a scripted bot and checks what the interface tells the player: the button
 * prompts for each input device, the crosshair's two marks and the minimap's heading marker. Begin
 * hands the steps to LevelRun and runs a frame. The test then steps frames itself, injecting input
 * or watching the bot's step, and Finish plays the script out and demands exit code 0.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/CrosshairScript.h"
#include "game/ui/LocalScript.h"
#include "tests/game/bot/LevelRun.h"

namespace qm::test {
namespace {

// Level 1 of the real assets as a desktop or phone player sees its controls: the prompts on the
// buttons, the touch-only controls, the crosshair and the minimap's heading marker.
class ReadableLevel : public ::testing::Test {
protected:
    // The prompt device is static and outlives the level, so a test that ended on other prompts
    // would pass them on to the next one.
    void TearDown() override { LocalScript::SetPromptDevice(PromptDevice::Touch); }

    // Starts level 1 with the script; Finish plays it to its end.
    void Begin(const nlohmann::json& steps) {
        std::string error;
        ASSERT_TRUE(run.Start("1", {{"steps", steps}}, error)) << error;
        Frames(1);
    }
    void Finish() {
        run.Run(60 * 60);
        // Finished is asserted before the exit code, so a script still under way is reported as
        // that and not as a wrong code.
        ASSERT_TRUE(run.bot->finished());
        ASSERT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    }
    // Active objects only: a hidden control is not found.
    static GameObject* Named(const std::string& name) { return GameObject::Find(name); }
    // Takes the button's last child as its label. A hidden or childless button gives a text such
    // as "<no RunButton>", so a comparison fails with a readable value instead of following a null
    // pointer.
    static std::string LabelOf(const std::string& button) {
        GameObject* b = Named(button);
        if (!b || b->transform().childCount() == 0) return "<no " + button + ">";
        Transform* label = b->transform().GetChild(b->transform().childCount() - 1);
        Text* t = label->gameObject().GetComponent<Text>();
        return t ? t->text : "<no text>";
    }
    // A name that Find does not return counts as not shown, so a misspelt one would pass an
    // EXPECT_FALSE; seeing MoveJoystick and SwipeArea shown first rules that out for them.
    static bool Shown(const std::string& name) {
        GameObject* o = Named(name);
        return o && o->activeInHierarchy();
    }
    void Frames(int n) { run.world.Frames(n); }

    LevelRun run;
};

TEST_F(ReadableLevel, AKeyShowsTheKeysOnTheButtonsAndHidesTheTouchControlsUntilATouch) {
    // The bot only keeps the level running (a finished bot ends the run).
    Begin({{{"wait", 60}}});
    Frames(30);
    EXPECT_TRUE(Shown("MoveJoystick"));
    EXPECT_TRUE(Shown("SwipeArea"));
    EXPECT_EQ(LabelOf("RunButton"), "Run");
    EXPECT_EQ(LabelOf("JumpButton"), "Jump");

    Input::InjectKey(Key::W, true);
    Frames(2);
    // The prompts are read after the release: the device last used decides them, not a key being
    // held.
    Input::InjectKey(Key::W, false);
    Frames(1);
    EXPECT_FALSE(Shown("MoveJoystick"));
    EXPECT_FALSE(Shown("SwipeArea"));
    EXPECT_FALSE(Shown("LookJoystick"));
    EXPECT_EQ(LabelOf("RunButton"), "Shift  Run");
    EXPECT_EQ(LabelOf("JumpButton"), "Space  Jump");
    EXPECT_EQ(LabelOf("OptionsButton"), "P  ||");

    // B is pressed while Jump is labelled A, so a button other than the labelled one is enough to
    // switch the prompts.
    Input::InjectGamepadButton(GamepadButton::B, true);
    Frames(1);
    Input::InjectGamepadButton(GamepadButton::B, false);
    Frames(1);
    EXPECT_FALSE(Shown("MoveJoystick"));
    EXPECT_EQ(LabelOf("JumpButton"), "A  Jump");
    EXPECT_EQ(LabelOf("RunButton"), "Run");  // no gamepad button of its own

    Input::InjectPointer(0, PointerPhase::Down, {640, 360});
    Frames(1);
    Input::InjectPointer(0, PointerPhase::Up, {640, 360});
    Frames(1);
    EXPECT_TRUE(Shown("MoveJoystick"));
    EXPECT_TRUE(Shown("SwipeArea"));
    EXPECT_EQ(LabelOf("JumpButton"), "Jump");
}

TEST_F(ReadableLevel, TheCrosshairWidensOverWhatCanBeTaken) {
    // The opening wait keeps the player at the starting spot while the plain crosshair is checked.
    Begin({{{"wait", 0.2}},
           {{"walkTo", "Book"}, {"stopAt", 1.3}, {"within", 20}},
           {{"lookAt", "Book"}},
           {{"expect", {{"window", "pickButton"}}}, {"within", 1}}});
    Frames(5);
    ASSERT_NE(Named("Crosshair"), nullptr);
    CrosshairScript* crosshair = Named("Crosshair")->GetComponent<CrosshairScript>();
    ASSERT_TRUE(crosshair && crosshair->plainMark && crosshair->usableMark);
    EXPECT_FALSE(Shown("PickButton"));  // the player faces a bare wall at the start
    EXPECT_TRUE(crosshair->plainMark->activeInHierarchy());
    EXPECT_FALSE(crosshair->usableMark->activeInHierarchy());

    Finish();
    // The last step ends once the pick button is up; one more frame lets the crosshair follow,
    // whichever of the two updates first.
    Frames(1);
    EXPECT_FALSE(crosshair->plainMark->activeInHierarchy());
    EXPECT_TRUE(crosshair->usableMark->activeInHierarchy());
}

TEST_F(ReadableLevel, TheMinimapHeadingPointsWhereThePlayerFaces) {
    Begin({{{"lookAt", "Book"}}, {{"wait", 0.5}}, {{"lookAt", "Bucket"}}, {{"wait", 0.1}}});
    // Runs until the bot leaves step 0, the first lookAt. The 600 frame cap keeps a turn that
    // never ends from hanging the test.
    for (int i = 0; i < 600 && run.bot->currentStep() < 1; ++i) Frames(1);
    Frames(5);  // inside the wait: still facing the book
    GameObject* player = Named("Player");
    GameObject* heading = Named("PlayerHeading");
    ASSERT_TRUE(player && heading);
    const glm::vec3 before = heading->transform().forward();
    // Drops the tilt of the player's view, for example (0.6, -0.8, 0) becomes (1, 0, 0), because
    // the marker only turns about the vertical axis.
    auto flat = [](glm::vec3 v) { return glm::normalize(glm::vec3(v.x, 0.0f, v.z)); };
    EXPECT_NEAR(glm::dot(flat(player->transform().forward()), heading->transform().forward()), 1.0f, 1e-3f);
    EXPECT_NEAR(heading->transform().position().x, player->transform().position().x, 1e-3f);
    EXPECT_NEAR(heading->transform().position().z, player->transform().position().z, 1e-3f);

    Finish();
    EXPECT_NEAR(glm::dot(flat(player->transform().forward()), heading->transform().forward()), 1.0f, 1e-3f);
    // A dot product below 0.99 is a turn of more than about 8 degrees, so a marker that never
    // moved cannot pass.
    EXPECT_LT(glm::dot(before, heading->transform().forward()), 0.99f) << "the player turned";
}

}  // namespace
}  // namespace qm::test
