/*
 * Moves, drops and destroys actors around trigger volumes and checks the enter and leave events
 * that PhysicsScene reports. StepFor gathers the events of each step into one list, so a pair that
 * flickers shows up as extra entries. Count looks only at the pair of kTrigger and kMoving, and
 * several tests also check the size of the list to catch events of other pairs. Touching gives the
 * present state of a pair, as opposed to its changes.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/PhysicsSceneHelpers.h"

namespace qm {
namespace {

using test::AddStaticBox;
using test::Box;
using test::kNoTurn;
using test::StepFor;

constexpr uint32_t kTrigger = 100;
constexpr uint32_t kMoving = 200;

// The roles matter: an event that names the two colliders the other way round is not counted.
int Count(const std::vector<TriggerEvent>& events, bool entered) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const TriggerEvent& e) {
        return e.entered == entered && e.trigger == kTrigger && e.other == kMoving;
    }));
}

// A 2 m trigger cube at the origin; something passes through it along +X.
class TriggerPass : public ::testing::TestWithParam<ActorKind> {
protected:
    void SetUp() override { AddStaticBox(scene, kTrigger, {0, 1, 0}, {2, 2, 2}, 0, true); }
    PhysicsScene scene;
    std::vector<TriggerEvent> events;
};

TEST_P(TriggerPass, EntersOnceAndLeavesOnce) {
    ActorKind kind = GetParam();
    uint32_t mover = scene.CreateActor(kind, false, {test::Capsule(kMoving, 0.3f, 1.6f)}, {-3, 1, 0}, kNoTurn);
    // There is no floor, and a falling body would drop out of the volume, which spans y = 0 to 2,
    // before crossing it.
    if (kind == ActorKind::Dynamic) scene.SetGravityEnabled(mover, false);
    bool wasInside = false;
    for (int i = 0; i <= 60; ++i) {
        // Both ways of moving cover 0.1 m per step, as 5 m/s over 0.02 s is the same distance.
        // With its radius of 0.3 the capsule should touch the cube from about x = -1.3 to 1.3, so
        // 61 steps from -3 take it in and well out again.
        glm::vec3 p(-3.0f + i * 0.1f, 1.0f, 0.0f);
        if (kind == ActorKind::Dynamic)
            scene.SetVelocity(mover, {5, 0, 0});
        else
            scene.SetPose(mover, p, kNoTurn);
        StepFor(scene, 0.02f, &events);
        // Gathered over the whole run, since the mover is outside again by the end.
        wasInside = wasInside || scene.Touching(kTrigger, kMoving);
    }
    EXPECT_TRUE(wasInside);
    EXPECT_EQ(Count(events, true), 1);
    EXPECT_EQ(Count(events, false), 1);
    // Count would not notice events for other pairs, so the total is checked as well before the
    // order is read.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].entered);
    EXPECT_FALSE(events[1].entered);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPass,
                         ::testing::Values(ActorKind::Dynamic, ActorKind::Kinematic, ActorKind::Mover),
                         [](const auto& info) {
                             switch (info.param) {
                                 case ActorKind::Dynamic: return "Body";
                                 case ActorKind::Kinematic: return "KinematicBody";
                                 case ActorKind::Mover: return "Mover";
                                 default: return "Static";
                             }
                         });

TEST(TriggerPairs, StaticColliderInsideAStaticTriggerNeverCounts) {
    PhysicsScene scene;
    AddStaticBox(scene, kTrigger, {0, 1, 0}, {4, 4, 4}, 0, true);
    AddStaticBox(scene, kMoving, {0, 1, 0}, {1, 1, 1});
    std::vector<TriggerEvent> events;
    // The box lies wholly inside the volume the entire time, so only the rule that two static
    // actors form no pair keeps the list empty.
    StepFor(scene, 0.5f, &events);
    EXPECT_TRUE(events.empty());
}

TEST(TriggerPairs, BodyComingToRestInsideEntersOnceAndNeverFlaps) {
    PhysicsScene scene;
    AddStaticBox(scene, 1, {0, -0.5f, 0}, {20, 1, 20});               // floor
    AddStaticBox(scene, kTrigger, {0, 1, 0}, {3, 2, 3}, 0, true);    // volume over the floor
    uint32_t box = scene.CreateActor(ActorKind::Dynamic, false, {Box(kMoving, {0.5f, 0.5f, 0.5f})},
                                     {0, 3, 0}, kNoTurn);
    std::vector<TriggerEvent> events;
    // Six seconds let the box fall from y = 3, land with its centre near 0.25 and go to sleep. It
    // stays within the volume, so falling asleep must not end the pair or start it afresh.
    StepFor(scene, 6.0f, &events);
    EXPECT_FALSE(scene.IsAwake(box)) << "the box should have fallen asleep on the floor";
    EXPECT_EQ(Count(events, true), 1);
    EXPECT_EQ(Count(events, false), 0);
    EXPECT_TRUE(scene.Touching(kTrigger, kMoving));
}

TEST(TriggerPairs, RemovingAnActorInsideEndsItsPairsAtOnce) {
    PhysicsScene scene;
    AddStaticBox(scene, kTrigger, {0, 0, 0}, {3, 3, 3}, 0, true);
    uint32_t body = scene.CreateActor(ActorKind::Kinematic, false, {Box(kMoving, {1, 1, 1})}, {0, 0, 0}, kNoTurn);
    std::vector<TriggerEvent> events;
    StepFor(scene, 0.1f, &events);
    ASSERT_EQ(Count(events, true), 1);
    // Emptied so that the size checked next counts only what the destruction adds.
    events.clear();
    // The leave events go straight into the vector passed in, without waiting for a step. The step
    // that follows must not report the same pair again.
    scene.DestroyActor(body, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].entered);
    StepFor(scene, 0.1f, &events);
    EXPECT_EQ(events.size(), 1u) << "no second leave after the step";
}

TEST(TriggerPairs, TriggerOnABodyReportsTheColliderItTouches) {
    PhysicsScene scene;
    // A kinematic body carrying a trigger sweeps over a static box.
    AddStaticBox(scene, kMoving, {0, 0, 0}, {1, 1, 1});
    // The trigger is the one that moves here, and kMoving is the id of the box standing still. The
    // second argument marks the whole actor as a trigger. Both cubes reach 0.5 m, so they overlap
    // only while x is between about -1 and 1.
    uint32_t t = scene.CreateActor(ActorKind::Kinematic, true, {Box(kTrigger, {1, 1, 1})}, {-3, 0, 0}, kNoTurn);
    std::vector<TriggerEvent> events;
    for (int i = 0; i <= 60; ++i) {
        scene.SetPose(t, {-3.0f + i * 0.1f, 0, 0}, kNoTurn);
        StepFor(scene, 0.02f, &events);
    }
    EXPECT_EQ(Count(events, true), 1);
    EXPECT_EQ(Count(events, false), 1);
}

TEST(TriggerPairs, ChildOfACompoundIsNamedAsTheOtherCollider) {
    PhysicsScene scene;
    AddStaticBox(scene, kTrigger, {3, 0, 0}, {1, 4, 4}, 0, true);
    // Two colliders on one kinematic body, 2 m apart along X; only the right one reaches in.
    scene.CreateActor(ActorKind::Kinematic, false, {Box(201, {0.5f, 0.5f, 0.5f}, 0, {-1, 0, 0}), Box(202, {0.5f, 0.5f, 0.5f}, 0, {1, 0, 0})},
                      {1.8f, 0, 0}, kNoTurn);
    std::vector<TriggerEvent> events;
    // The body at x = 1.8 puts its boxes at 0.8 and 2.8. The trigger spans 2.5 to 3.5, so only the
    // right box, from 2.55 to 3.05, lies inside. The event must carry that box's own id, 202, and
    // not that of the body's first collider.
    StepFor(scene, 0.1f, &events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].other, 202u);
}

}  // namespace
}  // namespace qm
