/*
 * Moves a player-sized capsule through small scenes of boxes and checks where it ends up and which
 * flags and contacts it reports. The fixture, not the mover, carries the state: center, grounded,
 * the union of flags and the contacts persist between calls of Walk(), so a second call goes on
 * where the first stopped. Expected heights come from StandingY(), and expected distances from the
 * faces of the boxes, the radius and the skin width.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/PhysicsSceneHelpers.h"

namespace qm {
namespace {

using test::AddStaticBox;
using test::Box;
using test::kNoTurn;

// Seconds per fixed step; it turns speeds into moves, so 4.2 m/s becomes 0.084 m per step.
constexpr float kStep = 0.02f;

// A capsule of the player's size on a floor whose top is at y = 0.
class MoverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        shape.radius = 0.4f;
        shape.height = 1.8f;
        shape.stepOffset = 0.3f;
        shape.slopeLimit = 45.0f;
        shape.skinWidth = 0.02f;
        AddStaticBox(scene, 1, {0, -0.5f, 0}, {40, 1, 40});
        center = {0, StandingY(0.0f), 0};
    }
    // Height of the capsule's centre when it stands on groundTop: half the full height plus the
    // skin gap, so 0 + 0.9 + 0.02 = 0.92 on the floor.
    float StandingY(float groundTop) const { return groundTop + shape.height * 0.5f + shape.skinWidth; }

    // Moves by `perStep` for `steps` fixed steps; returns the flags of the last move and keeps the
    // union of all flags and every contact.
    CollisionFlags Walk(glm::vec3 perStep, int steps) {
        CapsuleMover mover(scene);
        CollisionFlags last = CollisionFlags::None;
        for (int i = 0; i < steps; ++i) {
            last = mover.Move(center, perStep, shape, grounded, ~0u, {}, contacts);
            // The next move is told whether this one ended on the ground. The mover takes that as
            // an argument, so it has to be carried along here.
            grounded = HasFlag(last, CollisionFlags::Below);
            seen |= last;
        }
        return last;
    }

    PhysicsScene scene;
    MoverShape shape;
    glm::vec3 center{0.0f};
    bool grounded = true;
    CollisionFlags seen = CollisionFlags::None;
    std::vector<MoverContact> contacts;
};

// Walking at the speeds of the game (and faster) straight or slanted into a 0.1 m wall.
struct WallCase {
    const char* name;
    float speed;
    float angleDeg;  // 0: head on
};
class ThinWall : public MoverFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ThinWall, NeverPassesThroughAndSlidesAlong) {
    // The wall runs from z = 2.0 to 2.1. The dash covers about 0.59 m per step, far more than this
    // thickness, so checking only the end position of a move could miss the wall.
    AddStaticBox(scene, 2, {0, 1.5f, 2.05f}, {40, 3, 0.1f});
    const WallCase& c = GetParam();
    float a = glm::radians(c.angleDeg);
    glm::vec3 v(std::sin(a), -0.5f, std::cos(a));
    // Only the horizontal parts are scaled; the downward pull stays at 0.01 m per step for every
    // speed.
    v.x *= c.speed;
    v.z *= c.speed;
    Walk(v * kStep, 100);
    EXPECT_LT(center.z, 2.0f - shape.radius + 1e-3f);
    // The centre should rest near 2.0 - 0.4 - 0.02 = 1.58, and the two bounds accept 1.5 to 1.6.
    EXPECT_GT(center.z, 2.0f - shape.radius - 0.1f) << "it should stand against the wall";
    EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
    if (c.angleDeg > 0.0f) {
        // The walk lasts 2 s, so this asks for a quarter of the unhindered sideways travel: 2.25 m
        // of about 9 m for RunSlanted.
        EXPECT_GT(center.x, 0.5f * c.speed * std::sin(a)) << "it should slide along the wall";
    }
    EXPECT_NEAR(center.y, StandingY(0.0f), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Walls, ThinWall,
                         ::testing::Values(WallCase{"Run", 7.0f, 0.0f}, WallCase{"RunSlanted", 7.0f, 40.0f},
                                           WallCase{"Walk", 4.2f, 0.0f}, WallCase{"Dash", 30.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ledges in front of the capsule: a block whose near face is at z = 1 and whose top is `rise`.
struct StepCase {
    const char* name;
    float rise;
    bool climbed;
};
class Steps : public MoverFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsLedgesUpToTheStepOffset) {
    const StepCase& c = GetParam();
    AddStaticBox(scene, 2, {0, c.rise * 0.5f, 6}, {10, c.rise, 10});
    // 60 steps cover 5.04 m when nothing blocks them, well past the ledge at z = 1.
    CollisionFlags last = Walk({0, -0.1f, 4.2f * kStep}, 60);
    if (c.climbed) {
        EXPECT_GT(center.z, 2.0f);
        EXPECT_NEAR(center.y, StandingY(c.rise), 0.02f);
        // Exact equality: once on top, the last move may not report the riser as a side contact
        // any more.
        EXPECT_EQ(last, CollisionFlags::Below);
    } else {
        EXPECT_LT(center.z, 1.0f - shape.radius + 1e-3f);
        EXPECT_NEAR(center.y, StandingY(0.0f), 0.02f);
        EXPECT_EQ(last, CollisionFlags::Below | CollisionFlags::Sides);
    }
}

// The step offset is 0.3, so 0.28 tests just below it and 0.5 clearly above.
INSTANTIATE_TEST_SUITE_P(Risers, Steps,
                         ::testing::Values(StepCase{"Stair", 0.2f, true}, StepCase{"HighStair", 0.28f, true},
                                           StepCase{"KneeHigh", 0.5f, false}, StepCase{"Table", 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverFixture, WalksUpAFlightOfStairsToTheNextStorey) {
    // Fifteen 0.2 m risers with 0.3 m treads: 3 m up over 4.5 m.
    for (int i = 0; i < 15; ++i) {
        float top = 0.2f * (i + 1);
        // The depth of 10.3 puts the near face at z = 1 + 0.3 * i, and each block is solid down to
        // the floor. The last one, 3 m high, spans z 5.2 to 15.5, so the 12.6 m walk ends on top
        // of it.
        AddStaticBox(scene, 10 + i, {0, top * 0.5f, 1.0f + 0.3f * i + 0.15f + 5.0f}, {2, top, 10.3f});
    }
    Walk({0, -0.1f, 4.2f * kStep}, 150);
    EXPECT_GT(center.z, 6.0f);
    EXPECT_NEAR(center.y, StandingY(3.0f), 0.05f);
}

struct RampCase {
    const char* name;
    float slopeDeg;
    bool climbed;
};
class Ramps : public MoverFixture, public ::testing::WithParamInterface<RampCase> {};

TEST_P(Ramps, StandsOnSlopesUpToTheLimit) {
    const RampCase& c = GetParam();
    // A thick slab turned about X, its upper surface rising from z = 1.
    float a = glm::radians(c.slopeDeg);
    // A positive turn about X would tip +Z downwards, so the angle is negated to make the slab
    // rise ahead of the capsule.
    glm::quat turn = glm::angleAxis(-a, glm::vec3(1, 0, 0));
    glm::vec3 surfaceStart(0, 0, 1);
    glm::vec3 along = turn * glm::vec3(0, 0, 1);
    glm::vec3 up = turn * glm::vec3(0, 1, 0);
    // From the edge where the surface starts, go half the length of 10 along the slope and half
    // the thickness of 1 below the surface to reach the box's centre.
    glm::vec3 mid = surfaceStart + along * 5.0f - up * 0.5f;
    scene.CreateActor(ActorKind::Static, false, {Box(2, {6, 1, 10})}, mid, turn);
    Walk({0, -0.1f, 4.2f * kStep}, 60);
    if (c.climbed) {
        // About 4 m of the walk remain after the foot of the ramp, which at 20 degrees gives some
        // 1.4 m of height.
        EXPECT_GT(center.y, StandingY(0.0f) + 1.0f);
    } else {
        // Leaves room for a lift of about one step offset at the foot, but not for a climb.
        EXPECT_LT(center.y, StandingY(0.0f) + 0.35f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, Ramps,
                         ::testing::Values(RampCase{"Gentle", 20.0f, true}, RampCase{"Steep", 40.0f, true},
                                           RampCase{"TooSteep", 60.0f, false}, RampCase{"Wall", 80.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverFixture, JumpStopsUnderACeilingWithAbove) {
    AddStaticBox(scene, 2, {0, 3.0f, 0}, {10, 1, 10});  // underside at y = 2.5
    CollisionFlags first = Walk({0, 0.3f, 0}, 1);
    EXPECT_EQ(first, CollisionFlags::None);
    // The first move brings the head from 1.82 to 2.12, still clear of the ceiling. These five ask
    // for 1.5 m more where only about 0.36 m is left.
    Walk({0, 0.3f, 0}, 5);
    EXPECT_TRUE(HasFlag(seen, CollisionFlags::Above));
    EXPECT_NEAR(center.y + shape.height * 0.5f, 2.5f - shape.skinWidth, 0.02f);
}

TEST_F(MoverFixture, LandsOnTheFloorWithBelow) {
    center.y = 5.0f;
    grounded = false;
    std::vector<CollisionFlags> flags;
    CapsuleMover mover(scene);
    // The fall of 4.08 m takes 21 moves of 0.2 m, and the rest are spent on the floor. Passing
    // false each time shows that landing does not depend on having been grounded before.
    for (int i = 0; i < 40; ++i) flags.push_back(mover.Move(center, {0, -0.2f, 0}, shape, false, ~0u, {}, contacts));
    EXPECT_EQ(flags.front(), CollisionFlags::None);
    EXPECT_EQ(flags.back(), CollisionFlags::Below);
    EXPECT_NEAR(center.y, StandingY(0.0f), 0.01f);
}

TEST_F(MoverFixture, WalkingOffALedgeFallsInsteadOfSnappingDown) {
    // A 2 m high platform ending at z = 1; the capsule starts on it.
    AddStaticBox(scene, 2, {0, 1.0f, -4}, {10, 2, 10});
    center = {0, StandingY(2.0f), 0};
    Walk({0, -0.05f, 4.2f * kStep}, 15);  // 1.26 m: over the edge
    CollisionFlags last = Walk({0, -0.05f, 4.2f * kStep}, 1);
    EXPECT_EQ(last, CollisionFlags::None);
    // The centre started at 2.92 and would stand at 0.92 on the floor, so it must have dropped,
    // but by less than 1 m.
    EXPECT_GT(center.y, StandingY(0.0f) + 1.0f) << "no snap down the full height";
    EXPECT_LT(center.y, StandingY(2.0f));
}

TEST_F(MoverFixture, ReportsEachTouchedColliderOnceWithItsNormal) {
    AddStaticBox(scene, 2, {0, 1, 1.5f}, {4, 2, 0.2f});
    Walk({0, -0.1f, 0.1f}, 20);
    int wallContacts = 0;
    int floorContacts = 0;
    for (const MoverContact& c : contacts) {
        if (c.colliderId == 2) {
            ++wallContacts;
            // Normals point from the touched collider towards the capsule: back along -Z for the
            // wall, up for the floor.
            EXPECT_LT(c.normal.z, -0.9f);
        }
        if (c.colliderId == 1) {
            ++floorContacts;
            EXPECT_GT(c.normal.y, 0.9f);
        }
    }
    // Every move touches the floor; the moves that reach the wall touch it once each.
    EXPECT_EQ(floorContacts, 20);
    // The near face is at z = 1.4, so the centre stops at about 0.98, during the tenth move of 0.1
    // m. That leaves about 11 moves touching the wall.
    EXPECT_GE(wallContacts, 10);
    EXPECT_LE(wallContacts, 20);
}

TEST_F(MoverFixture, IgnoredActorsArePassedThrough) {
    uint32_t carried = scene.CreateActor(ActorKind::Dynamic, false, {Box(5, {1, 1, 1})}, {0, 1, 1.5f}, kNoTurn);
    scene.SetGravityEnabled(carried, false);
    CapsuleMover mover(scene);
    // The list holds actor ids as returned by CreateActor(), not collider ids such as the 5 given
    // to the box.
    uint32_t ignored[] = {carried};
    for (int i = 0; i < 30; ++i) mover.Move(center, {0, -0.1f, 0.1f}, shape, true, ~0u, ignored, contacts);
    // The box spans z 1 to 2 in the capsule's way. Getting beyond 2.5 in a walk of 3 m means it
    // went through without being held up.
    EXPECT_GT(center.z, 2.5f);
}

}  // namespace
}  // namespace qm
