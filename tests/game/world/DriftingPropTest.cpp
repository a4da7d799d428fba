/*
 * Checks that a drifting prop draws a random flat heading when it starts and then moves along it
 * by a fixed amount per physics step. Worlds are built with fixed seeds, so the draws repeat from
 * run to run. A StepCounter on the same prop supplies the number of steps for the expected
 * distance.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"
#include "game/world/Random_movement.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// Counts physics steps, so drift can be compared with the steps that actually ran.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(DriftingProp, HeadingIsHorizontalUnitAndDrawnPerProp) {
    test::TestWorld world(7);
    Random_movement* a = GameObject::Create("PropA")->AddComponent<Random_movement>();
    Random_movement* b = GameObject::Create("PropB")->AddComponent<Random_movement>();
    world.Frames(1);
    for (Random_movement* m : {a, b}) {
        EXPECT_FLOAT_EQ(m->heading.y, 0.0f);
        EXPECT_NEAR(glm::length(m->heading), 1.0f, 1e-5f);
    }
    EXPECT_GT(glm::length(a->heading - b->heading), 1e-3f);
}

TEST(DriftingProp, HeadingsCoverTheWholeCircle) {
    // Over many props every quadrant of directions turns up (a draw over 0..90 only would not).
    test::TestWorld world(3);
    std::vector<Random_movement*> props;
    for (int i = 0; i < 64; ++i) props.push_back(GameObject::Create("Prop")->AddComponent<Random_movement>());
    world.Frames(1);
    bool quadrant[4] = {};
    // The signs of x and z form an index from 0 to 3: a heading of (-0.6, 0, 0.8) gives 1 + 0 = 1.
    for (auto* p : props) quadrant[(p->heading.x >= 0 ? 0 : 1) + (p->heading.z >= 0 ? 0 : 2)] = true;
    for (bool q : quadrant) EXPECT_TRUE(q);
}

TEST(DriftingProp, MovesOneTwentiethOfHeadingPerStepInItsOwnAxes) {
    test::TestWorld world(11);
    GameObject* prop = GameObject::Create("Prop");
    prop->transform().SetPosition({1, 2, 3});
    // A quarter turn about Y sends local +Z to world +X, so drifting along world axes instead
    // would end in the wrong place.
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    prop->transform().SetRotation(turned);
    auto* drift = prop->AddComponent<Random_movement>();
    auto* counter = prop->AddComponent<StepCounter>();
    world.Frames(1);  // Start draws the heading
    glm::vec3 startPos = prop->transform().position();
    // Taken after the first frame, so steps run during it are left out.
    int startSteps = counter->steps;
    world.Seconds(2.0);
    int steps = counter->steps - startSteps;
    ASSERT_GT(steps, 90);
    // After 100 steps, for example, the prop should be 5 units away.
    glm::vec3 expected = startPos + turned * drift->heading * (0.05f * static_cast<float>(steps));
    glm::vec3 moved = prop->transform().position();
    EXPECT_NEAR(moved.x, expected.x, 1e-3f);
    EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
    EXPECT_NEAR(moved.z, expected.z, 1e-3f);
}

}  // namespace
}  // namespace qm
