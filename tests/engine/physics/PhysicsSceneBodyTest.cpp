/*
 * Drives PhysicsScene directly, with no game objects, and checks how bodies move under gravity,
 * drag, impulses, mass changes and kinematic pushes. Most tests build actors, change a setting by
 * actor id, advance time with StepFor in steps of 0.02 s and compare the pose or velocity with a
 * value worked out by hand. Impulses and mass changes are read back without a step, so they must
 * act at once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/PhysicsSceneHelpers.h"

namespace qm {
namespace {

using test::AddStaticBox;
using test::Box;
using test::kNoTurn;
using test::StepFor;

// GetPose fills both position and rotation; the rotation is dropped here.
glm::vec3 PositionOf(const PhysicsScene& scene, uint32_t actor) {
    glm::vec3 p;
    glm::quat q;
    scene.GetPose(actor, p, q);
    return p;
}

class FreeBody : public ::testing::Test {
protected:
    // A cube of 1 m with nothing beneath it. Every box gets collider id 1, so tests with two boxes
    // tell them apart by the actor id returned.
    uint32_t AddBox(glm::vec3 pos = {0, 10, 0}) {
        return scene.CreateActor(ActorKind::Dynamic, false, {Box(1, {1, 1, 1})}, pos, kNoTurn);
    }
    PhysicsScene scene;
};

TEST_F(FreeBody, FallsUnderGravityOnlyWhileItIsOn) {
    uint32_t falling = AddBox({0, 10, 0});
    uint32_t floating = AddBox({5, 10, 0});
    scene.SetGravityEnabled(floating, false);
    // Fifty steps drop the box 9.81 * 0.0004 * 1275 = 5.00 m against 4.905 by the formula, a gap
    // of about 0.10 that the tolerance of 0.15 allows for.
    StepFor(scene, 1.0f);
    // Semi-implicit Euler over 50 steps: a little more than g t^2 / 2.
    EXPECT_NEAR(PositionOf(scene, falling).y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(scene.Velocity(falling).y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(PositionOf(scene, floating).y, 10.0f);
    scene.SetGravityEnabled(floating, true);
    StepFor(scene, 0.5f);
    EXPECT_LT(PositionOf(scene, floating).y, 9.0f);
}

struct DragCase {
    float drag;
};
class DragTest : public FreeBody, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, VelocityFallsByOneOverOnePlusDragTimesStepEachStep) {
    uint32_t box = AddBox();
    scene.SetGravityEnabled(box, false);
    scene.SetDrag(box, GetParam().drag, 0.0f);
    scene.SetVelocity(box, {10, 0, 0});
    StepFor(scene, 1.0f);
    // Drag 1 leaves 10 / 1.02^50, about 3.72. Drag 10 leaves only about 0.001, where one percent
    // would be too tight, hence the fixed 1e-3 added to the tolerance.
    float expected = 10.0f * std::pow(1.0f / (1.0f + GetParam().drag * 0.02f), 50.0f);
    EXPECT_NEAR(scene.Velocity(box).x, expected, expected * 0.01f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest, ::testing::Values(DragCase{0.0f}, DragCase{0.05f}, DragCase{1.0f},
                                                              DragCase{10.0f}));

TEST_F(FreeBody, ImpulseAtAPointSpinsAboutTheRightAxis) {
    uint32_t box = AddBox();
    scene.SetGravityEnabled(box, false);
    // A push along +X at the top face: the box moves +X and turns about -Z.
    scene.ApplyImpulseAt(box, {1, 0, 0}, glm::vec3(0, 10.5f, 0));
    // A speed of 1 from an impulse of 1 also fixes the default mass at 1. The arm (0, 0.5, 0)
    // crossed with the impulse gives (0, 0, -0.5), so only z may spin.
    EXPECT_NEAR(scene.Velocity(box).x, 1.0f, 1e-4);
    glm::vec3 w = scene.AngularVelocity(box);
    EXPECT_LT(w.z, -0.5f);
    EXPECT_NEAR(w.x, 0.0f, 1e-4);
    EXPECT_NEAR(w.y, 0.0f, 1e-4);
    // The same impulse through the centre gives no spin.
    uint32_t other = AddBox({5, 10, 0});
    scene.ApplyImpulseAt(other, {1, 0, 0}, glm::vec3(5, 10, 0));
    EXPECT_NEAR(glm::length(scene.AngularVelocity(other)), 0.0f, 1e-5);
}

TEST_F(FreeBody, MassChangeTakesEffectAtOnce) {
    uint32_t box = AddBox();
    scene.SetMass(box, 2.0f);
    scene.ApplyImpulse(box, {0, 0, 4});
    EXPECT_NEAR(scene.Velocity(box).z, 2.0f, 1e-4);
    // Zero is accepted but not kept: the scene stores kZeroMassStandIn and Mass() reports that
    // value.
    scene.SetMass(box, 0.0f);
    EXPECT_FLOAT_EQ(scene.Mass(box), PhysicsScene::kZeroMassStandIn);
}

TEST_F(FreeBody, KinematicHoldsStillAndFallsAgainWhenReleased) {
    uint32_t box = AddBox();
    scene.SetKind(box, ActorKind::Kinematic);
    StepFor(scene, 0.5f);
    EXPECT_FLOAT_EQ(PositionOf(scene, box).y, 10.0f);
    scene.SetKind(box, ActorKind::Dynamic);
    StepFor(scene, 0.5f);
    EXPECT_LT(PositionOf(scene, box).y, 9.0f);
}

TEST(Stacking, ABoxRestsOnAWeightlessOne) {
    PhysicsScene scene;
    AddStaticBox(scene, 1, {0, -0.5f, 0}, {10, 1, 10});
    uint32_t light = scene.CreateActor(ActorKind::Dynamic, false, {Box(2, {0.4f, 0.4f, 0.4f})}, {0, 0.2f, 0}, kNoTurn);
    scene.SetMass(light, 0.0f);
    // The upper box starts where it should stay, at 0.4 for the lower box plus its own half height
    // of 0.3. The test fails if it sinks into the weightless box or throws it aside within 150
    // steps.
    uint32_t heavy = scene.CreateActor(ActorKind::Dynamic, false, {Box(3, {0.6f, 0.6f, 0.6f})}, {0, 0.7f, 0}, kNoTurn);
    StepFor(scene, 3.0f);
    EXPECT_NEAR(PositionOf(scene, light).y, 0.2f, 0.03f);
    EXPECT_NEAR(PositionOf(scene, heavy).y, 0.7f, 0.04f);
}

TEST(KinematicPush, AMovingKinematicBodyPushesABoxItMeets) {
    PhysicsScene scene;
    AddStaticBox(scene, 1, {0, -0.5f, 0}, {20, 1, 20});
    uint32_t box = scene.CreateActor(ActorKind::Dynamic, false, {Box(2, {0.5f, 0.5f, 0.5f})}, {0, 0.25f, 0}, kNoTurn);
    uint32_t paddle = scene.CreateActor(ActorKind::Kinematic, false, {Box(3, {0.2f, 1, 2})}, {-1, 0.5f, 0}, kNoTurn);
    StepFor(scene, 0.5f);
    // The paddle advances 0.04 m per step, or 2 m/s, and ends at x = 0.96 with its front face at
    // 1.06. A box that was passed through instead of pushed would stay near 0.
    for (int i = 0; i < 50; ++i) {
        scene.SetPose(paddle, {-1.0f + i * 0.04f, 0.5f, 0}, kNoTurn);
        StepFor(scene, 0.02f);
    }
    EXPECT_GT(PositionOf(scene, box).x, 0.5f);
}

}  // namespace
}  // namespace qm
