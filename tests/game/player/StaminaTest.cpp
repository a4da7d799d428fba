#include <gtest/gtest.h>

#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

// One frame of the rig's 60 per second.
constexpr float kFrame = 1.0f / 60.0f;

TEST(StaminaTest, RunHeldDrainsSixteenPerSecondNetAndShowsTheBar) {
    PlayerRig rig;
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 100.0f);
    EXPECT_FALSE(rig.Shown(rig.ui->staminaBar));
    rig.fpc->RunButtonDown();
    rig.Frames(1);  // full: regen clamps at the maximum, then the first drain
    rig.Frames(120);
    // 25 x 121 frames drained, 9 x 120 frames regained.
    EXPECT_NEAR(rig.fpc->stamina, 100.0f - 25.0f * 121 * kFrame + 9.0f * 120 * kFrame, 1e-3f);
    EXPECT_NEAR(rig.fpc->stamina, 100.0f - 16.0f * 2.0f - 25.0f * kFrame, 1e-3f);
    EXPECT_TRUE(rig.Shown(rig.ui->staminaBar));
    // The bar shows the value the frame began with.
    EXPECT_NEAR(rig.ui->staminaSlider->value(), (rig.fpc->stamina + 16.0f * kFrame) / 100.0f, 1e-4f);
}

// Once used up, every frame clamps to 0 and drains below 0 again, so no physics step ever sees
// stamina >= 0: the player walks (straight ahead) until the run button is let go.
TEST(StaminaTest, EmptyStaminaKeepsWalkingSpeedWhileRunIsHeld) {
    PlayerRig rig;
    rig.fpc->stamina = 1.0f;
    rig.fpc->RunButtonDown();
    rig.Frames(10);
    for (int i = 0; i < 90; ++i) {
        rig.Frames(1);
        ASSERT_NEAR(rig.fpc->stamina, -25.0f * kFrame, 1e-5f) << "frame " << i;
        ASSERT_FLOAT_EQ(rig.fpc->currentSpeed, 4.2f) << "frame " << i;
        ASSERT_TRUE(rig.Shown(rig.ui->staminaBar));
    }
    glm::vec3 v = rig.mover->velocity();
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 4.2f, 0.05f);
    EXPECT_GT(v.z, 4.1f);  // forward, with the joystick centred

    rig.fpc->RunButtonUp();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 0.0f);  // clamped, no longer drained
    rig.Frames(1);
    EXPECT_NEAR(rig.fpc->stamina, 9.0f * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(rig.fpc->currentSpeed, 4.2f);
}

TEST(StaminaTest, RunningIsFasterWhileStaminaLasts) {
    PlayerRig rig;
    rig.fpc->RunButtonDown();
    rig.Frames(30);
    EXPECT_FLOAT_EQ(rig.fpc->currentSpeed, 7.0f);
    glm::vec3 v = rig.mover->velocity();
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 7.0f, 0.05f);
}

TEST(StaminaTest, AboveMaximumIsCutBackNextFrameAndTheBarHides) {
    PlayerRig rig;
    rig.fpc->stamina = 50.0f;
    rig.Frames(1);
    EXPECT_TRUE(rig.Shown(rig.ui->staminaBar));
    rig.fpc->stamina = 115.0f;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 100.0f);
    EXPECT_FALSE(rig.Shown(rig.ui->staminaBar));
}

TEST(StaminaTest, RegainsAfterReleaseUntilFullThenHidesTheBar) {
    PlayerRig rig;
    rig.fpc->stamina = 95.0f;
    rig.Frames(30);  // +4.5
    EXPECT_TRUE(rig.Shown(rig.ui->staminaBar));
    rig.Frames(4);
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 100.0f);
    EXPECT_FALSE(rig.Shown(rig.ui->staminaBar));
}

}  // namespace
}  // namespace qm::test
