/*
 * Sends navigation agents through a small house and checks where they stop, how fast they move and
 * which way they face. The fixture builds the house and bakes its mesh before each test. A test
 * then makes an agent, gives it a destination and steps time with Seconds, reading transform,
 * velocity and arrival between steps. Positions are compared with a tolerance, since the agent
 * stands on the baked mesh and not exactly on the floor.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/nav/NavTestHouse.h"

namespace qm {
namespace {

using test::NavHouse;

class Agents : public NavHouse {
protected:
    void SetUp() override {
        BuildHouse();
        // A fatal failure in SetUp skips the test body, so no agent is made on a mesh that failed
        // to bake.
        ASSERT_TRUE(nav->Build()) << nav->lastBuild().error;
    }
};

TEST_F(Agents, WalksUpTheStairsToAPointOnTheOtherStorey) {
    NavMeshAgent* agent = MakeAgent({1, 0, 6});
    glm::vec3 goal(10, kUpper, 4);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_NEAR(agent->destination().y, kUpper, 0.15f) << "snapped onto the upper floor";
    float maxY = 0.0f;
    // At most 900 steps, or 15 seconds, so an agent that never arrives fails the test instead of
    // hanging it.
    for (int i = 0; i < 60 * 15 && !agent->hasArrived(); ++i) {
        Seconds(1.0f / 60.0f);
        maxY = std::max(maxY, agent->transform().position().y);
    }
    EXPECT_TRUE(agent->hasArrived());
    glm::vec3 at = agent->transform().position();
    // Measured to the snapped destination, which can differ a little from the goal that was asked
    // for.
    EXPECT_NEAR(glm::length(at - agent->destination()), 0.0f, 0.2f);
    EXPECT_NEAR(at.y, kUpper, 0.15f);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

struct StopCase {
    const char* name;
    float speed;
    float acceleration;
    float stoppingDistance;
};
// Agents already brings in the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class Stopping : public Agents, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stopping, StopsAtTheStoppingDistanceWithoutOvershooting) {
    const StopCase& c = GetParam();
    NavMeshAgent* agent = MakeAgent({1, 0, 4});
    agent->speed = c.speed;
    agent->acceleration = c.acceleration;
    agent->stoppingDistance = c.stoppingDistance;
    glm::vec3 goal(11, 0, 4);
    ASSERT_TRUE(agent->SetDestination(goal));
    float closest = 1e9f;
    // Negative means not recorded yet, so the loop keeps the speed of the first frame inside the
    // range and no later one.
    float speedNearGoal = -1.0f;  // as it comes within 0.15 m of where it stops
    // Runs the full eight seconds even after arrival, so any later drift shows up in the closest
    // and final distances.
    for (int i = 0; i < 60 * 8; ++i) {
        Seconds(1.0f / 60.0f);
        float d = glm::length(agent->transform().position() - goal);
        closest = std::min(closest, d);
        if (speedNearGoal < 0.0f && d < c.stoppingDistance + 0.15f) speedNearGoal = glm::length(agent->velocity());
    }
    float final = glm::length(agent->transform().position() - goal);
    EXPECT_LT(speedNearGoal, 0.8f * c.speed) << "it brakes before the goal";
    EXPECT_TRUE(agent->hasArrived());
    // For CatchRange the agent must rest between 3.05 and 3.35 m from the goal.
    EXPECT_NEAR(final, c.stoppingDistance, 0.15f);
    EXPECT_GT(closest, c.stoppingDistance - 0.15f) << "it never came closer than it stopped";
    EXPECT_LT(glm::length(agent->velocity()), 1e-4f);
}

// Braking from speed v at rate a takes v² / 2a: 25 / 16, about 1.6 m, for Chase, but 25 / 6, about
// 4.2 m, for SlowBrakes, which must therefore start much earlier.
INSTANTIATE_TEST_SUITE_P(Goals, Stopping,
                         ::testing::Values(StopCase{"Patrol", 2.0f, 8.0f, 0.0f}, StopCase{"Chase", 5.0f, 8.0f, 0.0f},
                                           StopCase{"CatchRange", 5.0f, 8.0f, 3.2f},
                                           StopCase{"SlowBrakes", 5.0f, 3.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Agents, SpeedChangesTakeEffectAndVelocityIsReported) {
    NavMeshAgent* agent = MakeAgent({0.5f, 0, 4});
    agent->speed = 2.0f;
    agent->acceleration = 20.0f;
    ASSERT_TRUE(agent->SetDestination({11.5f, 0, 4}));
    // At 20 m/s² the agent needs only 0.1 s to reach 2 m/s, so it is cruising long before this
    // second ends.
    Seconds(1.0f);
    EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 0.05f);
    EXPECT_GT(agent->velocity().x, 1.9f) << "toward the goal";
    glm::vec3 before = agent->transform().position();
    Seconds(0.5f);
    // Half a second at 2 m/s covers 1 m, so the reported velocity agrees with the real movement.
    EXPECT_NEAR(agent->transform().position().x - before.x, 1.0f, 0.05f);

    agent->speed = 5.0f;
    Seconds(0.5f);
    EXPECT_NEAR(glm::length(agent->velocity()), 5.0f, 0.05f);
    agent->speed = 0.0f;
    Seconds(0.5f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(Agents, TurnsTowardItsMotionAtTheAngularSpeed) {
    NavMeshAgent* agent = MakeAgent({1, 0, 6});
    agent->angularSpeed = 90.0f;
    agent->acceleration = 50.0f;
    // Facing -Z, walking +X: a quarter turn, which takes a second.
    agent->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    agent->Warp({1, 0, 6});
    ASSERT_TRUE(agent->SetDestination({11, 0, 6}));
    // Half a second at 90 degrees per second turns 45, which puts forward.x near 0.71, between the
    // two limits. Another second is more than enough for the rest.
    Seconds(0.5f);
    glm::vec3 f = agent->transform().forward();
    EXPECT_GT(f.x, 0.3f);
    EXPECT_LT(f.x, 0.95f) << "still turning";
    Seconds(1.0f);
    EXPECT_GT(agent->transform().forward().x, 0.99f);
}

TEST_F(Agents, GivingTheSameDestinationEveryFrameKeepsItArrived) {
    NavMeshAgent* agent = MakeAgent({1, 0, 4});
    glm::vec3 goal(4, 0, 4);
    for (int i = 0; i < 60 * 4; ++i) {
        agent->SetDestination(goal);
        Seconds(1.0f / 60.0f);
    }
    EXPECT_TRUE(agent->hasArrived());
    glm::vec3 at = agent->transform().position();
    for (int i = 0; i < 60; ++i) {
        // Asking again for a point already reached must not set the agent moving, so the position
        // may change by less than a tenth of a millimetre.
        agent->SetDestination(goal);
        Seconds(1.0f / 60.0f);
    }
    EXPECT_LT(glm::length(agent->transform().position() - at), 1e-4f);
}

TEST_F(Agents, StoppedAgentHoldsAndResumes) {
    NavMeshAgent* agent = MakeAgent({1, 0, 4});
    ASSERT_TRUE(agent->SetDestination({11, 0, 4}));
    Seconds(1.0f);
    agent->isStopped = true;
    // Gives the stop a moment to take effect before the resting position is sampled.
    Seconds(0.1f);
    glm::vec3 at = agent->transform().position();
    Seconds(1.0f);
    EXPECT_LT(glm::length(agent->transform().position() - at), 1e-4f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    // No new destination is given: the old one has to survive the stop.
    agent->isStopped = false;
    Seconds(5.0f);
    EXPECT_TRUE(agent->hasArrived());
}

TEST_F(Agents, DestinationFarFromTheMeshIsRefused) {
    NavMeshAgent* agent = MakeAgent({1, 0, 4});
    // The refused request leaves the agent where it was, still on the mesh.
    EXPECT_FALSE(agent->SetDestination({40, 0, 40}));
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(Agents, ObjectMovedByCodeIsWarped) {
    NavMeshAgent* agent = MakeAgent({1, 0, 4});
    Seconds(0.1f);
    // Half a metre above the other storey's floor. The agent has to take up the new place and
    // settle on the mesh there, not pull the object back.
    agent->transform().SetPosition({10, kUpper + 0.5f, 6});
    Seconds(0.1f);
    EXPECT_NEAR(agent->transform().position().y, kUpper, 0.15f);
    EXPECT_NEAR(agent->transform().position().x, 10.0f, 0.05f);
}

TEST_F(Agents, DebugLinesShowTheMeshAndThePathWhenSwitchedOn) {
    NavMeshAgent* agent = MakeAgent({1, 0, 6});
    ASSERT_TRUE(agent->SetDestination({10, kUpper, 4}));
    Seconds(0.2f);
    EXPECT_TRUE(nav->debugLines().empty()) << "off by default";
    nav->debugDraw = true;
    Seconds(0.2f);
    int upstairs = 0, path = 0;
    for (const DebugLine& l : nav->debugLines().lines()) {
        upstairs += l.from.y > kUpper - 0.1f && l.from.y < kUpper + 0.2f;
        // The first line's colour is taken as the mesh's, so every line in another colour counts
        // as path. This relies on the mesh being drawn before the path.
        path += l.colour != nav->debugLines().lines().front().colour;
    }
    EXPECT_GT(upstairs, 0) << "outlines of the upper floor";
    EXPECT_GT(path, 0) << "the agent's path ahead";
}

}  // namespace
}  // namespace qm
