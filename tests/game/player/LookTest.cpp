#include <cmath>

#include <gtest/gtest.h>

#include "game/player/MouseLook.h"
#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

float PitchOf(const glm::quat& q) {
    // Camera rotations are about X only; positive means looking up (a negative turn about +X).
    glm::quat n = glm::normalize(q);
    return -glm::degrees(2.0f * std::atan2(n.x, n.w));
}

float LookYawOf(const glm::quat& q) {
    glm::vec3 f = glm::normalize(q) * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Body and camera as the player has them, with no runtime frame in between: the look reads the
// input layers as they stand.
class MouseLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualInput::Reset();
        TouchPadInput::Reset();
        body = GameObject::Create("Body");
        camera = GameObject::Create("Camera", &body->transform());
        look.XSensitivity = 10.0f;
        look.YSensitivity = 6.0f;
        look.CaptureRotations(body->transform(), camera->transform());
    }
    void TearDown() override {
        VirtualInput::Reset();
        TouchPadInput::Reset();
        ControlTypeScript::controlScheme = 0;
    }
    TestWorld world;
    GameObject* body = nullptr;
    GameObject* camera = nullptr;
    MouseLook look;
};

struct SchemeCase {
    const char* name;
    int scheme;
    float touchH, touchV;  // touch-pad layer, pixels this frame
    float stickH, stickV;  // general layer
    float yaw, pitch;      // degrees expected after one look step
};

const SchemeCase kSchemeCases[] = {
    {"swipe divides by 20", 0, 20.0f, 10.0f, 0.5f, 0.5f, 10.0f, 3.0f},
    {"swipe ignores the look stick", 0, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    {"joystick has no divisor", 1, 20.0f, 10.0f, 1.0f, 1.0f, 10.0f, 6.0f},
    {"joystick half deflection", 1, 0.0f, 0.0f, -0.5f, -0.5f, -5.0f, -3.0f},
    {"any other scheme reads the stick", 7, 40.0f, 0.0f, 0.2f, 0.0f, 2.0f, 0.0f},
};

TEST_F(MouseLookTest, EachSchemeReadsItsLayerWithItsScale) {
    for (const SchemeCase& c : kSchemeCases) {
        SCOPED_TRACE(c.name);
        TouchPadInput::Reset();
        ControlTypeScript::controlScheme = c.scheme;
        TouchPadInput::AddDelta("Horizontal1", c.touchH);
        TouchPadInput::AddDelta("Vertical1", c.touchV);
        VirtualInput::SetAxis("Horizontal1", c.stickH);
        VirtualInput::SetAxis("Vertical1", c.stickV);
        body->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        camera->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        look.CaptureRotations(body->transform(), camera->transform());
        look.ApplyLook(body->transform(), camera->transform());
        EXPECT_NEAR(LookYawOf(body->transform().localRotation()), c.yaw, 1e-3f);
        EXPECT_NEAR(PitchOf(camera->transform().localRotation()), c.pitch, 1e-3f);
        // Yaw turns only the body, pitch only the camera.
        EXPECT_NEAR(PitchOf(body->transform().localRotation()), 0.0f, 1e-3f);
        EXPECT_NEAR(LookYawOf(camera->transform().localRotation()), 0.0f, 1e-3f);
    }
}

TEST_F(MouseLookTest, PositiveYawTurnsTowardsTheRight) {
    ControlTypeScript::controlScheme = 1;
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    for (int i = 0; i < 9; ++i) look.ApplyLook(body->transform(), camera->transform());
    glm::vec3 f = body->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

struct ClampCase {
    float minimum, maximum;
    float pushUp;    // degrees of upward look input applied in one go
    float expected;  // resulting pitch, positive up
};

const ClampCase kClampCases[] = {
    {-90.0f, 90.0f, 45.0f, 45.0f}, {-90.0f, 90.0f, 135.0f, 90.0f}, {-90.0f, 90.0f, -170.0f, -90.0f},
    {-30.0f, 60.0f, 59.0f, 59.0f}, {-30.0f, 60.0f, 75.0f, 60.0f},  {-30.0f, 60.0f, -45.0f, -30.0f},
};

TEST_F(MouseLookTest, PitchStaysWithinItsLimits) {
    ControlTypeScript::controlScheme = 1;
    look.YSensitivity = 1.0f;
    for (const ClampCase& c : kClampCases) {
        // MinimumX/MaximumX are in the engine's sense (positive X looks down).
        look.MinimumX = -c.maximum;
        look.MaximumX = -c.minimum;
        camera->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        look.CaptureRotations(body->transform(), camera->transform());
        VirtualInput::SetAxis("Vertical1", 1.0f);
        const int steps = static_cast<int>(std::abs(c.pushUp));
        if (c.pushUp < 0) VirtualInput::SetAxis("Vertical1", -1.0f);
        for (int i = 0; i < steps; ++i) {
            look.ApplyLook(body->transform(), camera->transform());
            float p = PitchOf(camera->transform().localRotation());
            ASSERT_GE(p, c.minimum - 1e-3f);
            ASSERT_LE(p, c.maximum + 1e-3f);
        }
        EXPECT_NEAR(PitchOf(camera->transform().localRotation()), c.expected, 1e-2f);
    }
}

TEST_F(MouseLookTest, ClampPitchWorksOnTheHalfAngleTangent) {
    look.MinimumX = -90.0f;
    look.MaximumX = 90.0f;
    glm::quat q = glm::angleAxis(glm::radians(120.0f), glm::vec3(1, 0, 0));
    glm::quat c = look.ClampPitch(q);
    EXPECT_FLOAT_EQ(c.w, 1.0f);
    EXPECT_NEAR(c.x, std::tan(glm::radians(45.0f)), 1e-5f);
    EXPECT_FLOAT_EQ(c.y, 0.0f);
    glm::quat inside = look.ClampPitch(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    EXPECT_NEAR(inside.x, std::tan(glm::radians(15.0f)), 1e-5f);
}

TEST_F(MouseLookTest, ClampingOffLetsThePitchGoOver) {
    ControlTypeScript::controlScheme = 1;
    look.clampVerticalRotation = false;
    look.YSensitivity = 100.0f;
    VirtualInput::SetAxis("Vertical1", 1.0f);
    look.ApplyLook(body->transform(), camera->transform());
    EXPECT_NEAR(PitchOf(camera->transform().localRotation()), 100.0f, 1e-2f);
}

TEST_F(MouseLookTest, SmoothMovesPartWayPerFrame) {
    ControlTypeScript::controlScheme = 1;
    look.smooth = true;
    look.smoothTime = 5.0f;
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    world.Frames(1);  // the look reads this frame's time
    look.ApplyLook(body->transform(), camera->transform());
    float yaw = LookYawOf(body->transform().localRotation());
    EXPECT_GT(yaw, 0.5f);
    EXPECT_LT(yaw, 9.5f);
}

// Through the player: the stored sensitivity becomes the look's, pitch at 0.6 of it.
TEST(PlayerLookTest, StoredSensitivityTenTurnsTenAndSixPerStickUnit) {
    PlayerRig rig;
    EXPECT_FLOAT_EQ(rig.fpc->m_MouseLook.XSensitivity, 10.0f);
    EXPECT_FLOAT_EQ(rig.fpc->m_MouseLook.YSensitivity, 6.0f);
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    VirtualInput::SetAxis("Vertical1", 1.0f);
    rig.Frames(1);
    EXPECT_NEAR(LookYawOf(rig.player->transform().localRotation()), 10.0f, 1e-3f);
    EXPECT_NEAR(PitchOf(rig.camera->transform().localRotation()), 6.0f, 1e-3f);
}

// A level started on a fresh machine, before the menu ever ran, looks with the menu's
// first-run sensitivity (it used to store and use 0: a view the mouse could not turn).
TEST(PlayerLookTest, AFreshMachineLooksWithTheFirstRunSensitivity) {
    PlayerRig rig(RigOptions{.sensitivity = -1.0f});
    EXPECT_FLOAT_EQ(rig.fpc->m_MouseLook.XSensitivity, 4.9f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Sensitivity"), 4.9f);
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    rig.Frames(5);
    EXPECT_NEAR(LookYawOf(rig.player->transform().localRotation()), 5 * 4.9f, 1e-3f);
}

TEST(PlayerLookTest, CaughtPlayerStillLooksAround) {
    PlayerRig rig;
    rig.fpc->GameOver();
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    rig.Frames(3);
    EXPECT_NEAR(LookYawOf(rig.player->transform().localRotation()), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace qm::test
