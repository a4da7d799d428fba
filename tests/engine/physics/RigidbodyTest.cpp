/*
 * Checks how bodies and the objects that carry them stay in step. Simulated poses must reach the
 * transform, while moves, parenting and scaling done by code must reach the simulation. Forces,
 * drag, mass and gravity are checked against speeds worked out by hand. Most cases set up a body,
 * run a known number of 0.02 s steps and compare its pose or velocity; raycasts show that the
 * collider itself went along and which body it belongs to.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace qm {
namespace {

using test::PhysicsFixture;

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, PoseOfTheSimulationIsWrittenBackToTheObject) {
    Rigidbody* rb = MakeBody("Ball", {0, 10, 0});
    Rigidbody* still = MakeBody("Balloon", {3, 10, 0});
    still->SetUseGravity(false);
    Steps(50);
    // 50 steps are 1 s, so free fall covers 4.905 and ends near y 5.095. The tolerance leaves room
    // for stepping: adding gravity to the speed before each move would give a fall of 5.003.
    EXPECT_NEAR(rb->transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(still->transform().position().y, 10.0f);
}

TEST_F(Bodies, CodeThatMovesTheObjectMovesTheBody) {
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Rigidbody* rb = MakeBody("Crate", {0, 0.25f, 0});
    Steps(100);  // settle and sleep
    rb->transform().SetPosition({5, 0.25f, 0});
    // The new position is set on the transform only; the ray is cast after a step has passed it on
    // to the body.
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(rb->transform().position().x, 5.0f, 1e-3);
    // Parented under a moving object: the body goes where the parent takes it.
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().SetPosition({5, 2, 0});
    // Without gravity only the parent moves the body. Hand and body both stand at x 5 when they
    // are joined, so moving the hand to x -5 takes the body to x -5.
    rb->SetUseGravity(false);
    rb->transform().SetParent(&hand->transform());
    hand->transform().SetPosition({-5, 2, 0});
    Steps(1);
    EXPECT_NEAR(rb->transform().position().x, -5.0f, 1e-2);
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(Bodies, PickUpAndThrowSettingsTakeEffectAtOnce) {
    // What carrying does to an item, then what throwing does.
    Rigidbody* rb = MakeBody("Item", {0, 5, 0});
    rb->SetAngularDrag(10);
    rb->SetDrag(10);
    rb->SetUseGravity(false);
    rb->SetMass(0);
    rb->AddForce({0, 0, 1}, ForceMode::Impulse);
    // Read before any step: an impulse changes the velocity at once. A mass of 0 counts as
    // kZeroMassStandIn, so the division stays finite.
    EXPECT_NEAR(rb->velocity().z, 1.0f / PhysicsScene::kZeroMassStandIn, 1e-3) << "light, not weightless";
    Steps(1);
    // The speed before the step was 10, and drag divides it by 1 + 10 * 0.02 = 1.2, giving 8.33.
    // Multiplying by 1 - 0.2 would give 8, outside the tolerance.
    EXPECT_NEAR(rb->velocity().z, 10.0f / 1.2f, 0.05f) << "drag 10 over one step";
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4);

    rb->SetUseGravity(true);
    rb->SetMass(1);
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0);
    // Clears the speed left from the first push, so the next impulse on a mass of 1 gives exactly
    // its own vector as velocity.
    rb->SetVelocity({0, 0, 0});
    rb->AddForce({0, 11.5f, 23.0f}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().y, 11.5f, 1e-3);
    EXPECT_NEAR(rb->velocity().z, 23.0f, 1e-3);
    Steps(1);
    // One step of gravity takes about 0.196 off the upward speed. Drag of 0.05 alone would take
    // only about 0.012, so the 0.15 margin tells the two apart.
    EXPECT_LT(rb->velocity().y, 11.5f - 0.15f) << "gravity is back";
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float expectedSpeed;  // after one step, of a push of 10
};
class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ReadTheVectorAsTheModeSays) {
    const ForceCase& c = GetParam();
    Rigidbody* rb = MakeBody("Box", {0, 5, 0});
    rb->SetUseGravity(false);
    rb->SetMass(c.mass);
    rb->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3);
}

// A push of 10 on a mass of 2 for one step: Force divides by mass and multiplies by time (0.1),
// Acceleration only multiplies by time (0.2), Impulse only divides by mass (5), and VelocityChange
// does neither (10).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 2, 10.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 2, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ImpulseAtAPointPushesAndSpins) {
    Rigidbody* rb = MakeBody("Box", {0, 5, 0}, {1, 1, 1});
    rb->SetUseGravity(false);
    // The push along +X acts 0.5 above the centre, so its torque points along -Z and the spin
    // about z must be negative. In the 0.2 s that follow, a speed of 2 moves the box 0.4.
    rb->AddForceAtPosition({2, 0, 0}, {0, 5.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3);
    EXPECT_LT(rb->angularVelocity().z, -1.0f);
    Steps(10);
    EXPECT_GT(rb->transform().position().x, 0.3f);
    EXPECT_GT(std::abs(glm::eulerAngles(rb->transform().rotation()).z), 0.1f) << "the object turned too";
}

TEST_F(Bodies, KinematicLockRidesItsDoorUntilReleased) {
    // A lock hangs on a door leaf that swings by code; opening it frees the lock to fall.
    GameObject* leaf = MakeBox("Leaf", {0, 1, 0}, {1, 2, 0.1f});
    Rigidbody* lock = MakeBody("Lock", {0.4f, 1, -0.1f}, {0.1f, 0.1f, 0.1f});
    lock->SetIsKinematic(true);
    lock->transform().SetParent(&leaf->transform());
    leaf->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Steps(25);
    glm::vec3 carried = lock->transform().position();
    EXPECT_NEAR(carried.y, 1.0f, 1e-4) << "held in place";
    // The lock hangs at (0.4, 0, -0.1) from the leaf's centre. A quarter turn about y takes that
    // to (-0.1, 0, -0.4), hence x -0.1.
    EXPECT_NEAR(carried.x, -0.1f, 1e-3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(carried + glm::vec3(0, 2, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, lock);

    lock->transform().SetParent(nullptr);
    // Free again and with no floor in the scene, the lock drops about 1.2 in half a second, from y
    // 1 to below 0.
    lock->SetIsKinematic(false);
    Steps(25);
    EXPECT_LT(lock->transform().position().y, 0.0f);
    EXPECT_NEAR(lock->transform().position().x, carried.x, 0.05f);
}

TEST_F(Bodies, ABodyGatheringSeveralCollidersRestsOnAllOfThem) {
    // A table: a body whose legs are colliders on child objects.
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* table = GameObject::Create("Table");
    table->transform().SetPosition({0, 2, 0});
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.3f, 0.3f}) {
            // Placed in world space before parenting: each leg spans y 1 to 2, right below the
            // table's origin at y 2.
            GameObject* leg = MakeBox("Leg", {x, 1.5f, z}, {0.1f, 1, 0.1f});
            leg->transform().SetParent(&table->transform());
        }
    auto* rb = table->AddComponent<Rigidbody>();
    Steps(150);
    // The legs' bottoms (1 m below the table's origin) stand on the floor.
    EXPECT_NEAR(rb->transform().position().y, 1.0f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 3, 0.3f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the leg as the object, although the body belongs to the table above it.
    EXPECT_EQ(hit.gameObject()->name, "Leg");
}

TEST_F(PhysicsFixture, AHouseColliderMovedByCodeWakesAndPushesWhatItMeets) {
    // A door leaf sweeping over the floor into a crate that has gone to sleep, inside the
    // door's trigger volume.
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* volume = MakeBox("DoorVolume", {0, 1, 0}, {6, 2, 6}, true);
    auto* log = volume->AddComponent<test::ContactLog>();
    Rigidbody* crate = MakeBody("Crate", {1.5f, 0.25f, 0});
    GameObject* leaf = MakeBox("Leaf", {0, 1, -1}, {0.1f, 2, 2});
    Steps(150);
    // The crate must be asleep here, or the sweep would not show that a moved collider wakes it.
    ASSERT_TRUE(crate->IsSleeping());
    for (int i = 0; i < 50; ++i) {
        // The leaf moves 0.04 a step along x, and along z until it reaches 0 at step 25. Its front
        // face, 0.05 ahead of its centre, reaches the crate's near side at x 1.25 around step 30.
        leaf->transform().SetPosition({i * 0.04f, 1, -1 + std::min(i * 0.04f, 1.0f)});
        Steps(1);
    }
    EXPECT_GT(crate->transform().position().x, 1.6f);
    EXPECT_EQ(log->Count("Leaf", true), 0) << "the house never meets triggers";
}

TEST_F(PhysicsFixture, ScalingABodysObjectScalesItsShape) {
    Rigidbody* rb = MakeBody("Crate", {0, 5, 0}, {1, 1, 1});
    rb->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The top face is at y 5.5, 4.5 below the ray's start. Scaled by 3 it rises to 6.5, which
    // leaves 3.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    rb->transform().SetLocalScale({3, 3, 3});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3);
}

}  // namespace
}  // namespace qm
