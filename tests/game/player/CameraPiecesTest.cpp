/*
 * Checks the two camera movements of the player on their own: the sway and bob while walking, and
 * the dip after a landing. The bob is called directly, step by step, and its returned positions
 * are measured. The dip runs as a sequence on a small host component while the test world advances
 * time. Both depend on the frame time, so a world has to exist and run a frame before they are
 * measured over time.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/player/HeadBob.h"
#include "game/player/LandingDip.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

TEST(HeadBobTest, CurvePassesItsKeysAndWrapsEachCycle) {
    HeadBob bob;
    struct Point {
        float t, value;
    };
    // The cycle is 2 units long: 2.5 has to give the value of 0.5, and -0.5 that of 1.5.
    for (Point p : {Point{0.0f, 0.0f},
                    {0.5f, 1.0f},
                    {1.0f, 0.0f},
                    {1.5f, -1.0f},
                    {2.0f, 0.0f},
                    {2.5f, 1.0f},
                    {-0.5f, -1.0f},
                    {0.25f, 0.5f}})
        EXPECT_NEAR(bob.Evaluate(p.t), p.value, 1e-5f) << "t " << p.t;
    // Eased between keys: flat at the peak, steep through zero.
    EXPECT_GT(bob.Evaluate(0.4f), 0.89f);
    // A straight line between the keys at 0 and 0.5 would give 0.2 here and 0.8 at 0.4, so the two
    // bounds rule out linear interpolation.
    EXPECT_LT(bob.Evaluate(0.1f), 0.11f);
}

// Two intervals of travel give one full sway (the default curve spans two units) and two dips.
TEST(HeadBobTest, OneSwayPerTwoIntervalsOfTravelAndOneDipPerInterval) {
    TestWorld world;
    world.Frames(1);  // frame time of the runtime: 1/60 s
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0, 0.7f, 0});
    HeadBob bob;
    // The rest position is set before this call because the bob swings around it: the heights
    // below are measured from 0.7.
    bob.Setup(cam->transform(), 2.0f);
    const float dt = Time::deltaTime();
    const float speed = 4.0f;  // 2 intervals per second
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    int dips = 0;
    float lastY = 0.7f;
    bool falling = false;
    // Rounded, because 1 / dt may come out just under 60 and a plain cast would then lose a step.
    const int steps = static_cast<int>(std::lround(1.0f / dt));  // one second: two intervals
    for (int i = 0; i < steps; ++i) {
        glm::vec3 p = bob.DoHeadBob(speed);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        if (p.y < lastY) falling = true;
        // A dip counts when the height turns from falling to rising, so the first rise from rest
        // is not counted.
        if (falling && p.y > lastY) {
            ++dips;
            falling = false;
        }
        lastY = p.y;
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    EXPECT_NEAR(maxX, bob.horizontalBobRange, 0.01f);
    EXPECT_NEAR(minX, -bob.horizontalBobRange, 0.01f);
    EXPECT_NEAR(maxY, 0.7f + bob.verticalBobRange, 0.01f);
    EXPECT_NEAR(minY, 0.7f - bob.verticalBobRange, 0.01f);
    EXPECT_EQ(dips, 2);
    // Back where it started after one full sway (2 and 0 are the same point of the cycle).
    EXPECT_LT(std::min(bob.cycleX(), 2.0f - bob.cycleX()), 0.05f);
}

TEST(HeadBobTest, StandingStillKeepsTheRestPosition) {
    TestWorld world;
    world.Frames(1);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0.1f, 0.7f, 0.2f});
    HeadBob bob;
    bob.Setup(cam->transform(), 5.0f);
    for (int i = 0; i < 10; ++i) {
        glm::vec3 p = bob.DoHeadBob(0.0f);
        EXPECT_FLOAT_EQ(p.x, 0.1f);
        EXPECT_FLOAT_EQ(p.y, 0.7f);
        EXPECT_FLOAT_EQ(p.z, 0.2f);
    }
}

// The sequence needs a component to run on. The host also keeps the largest offset of any frame,
// since the lowest point may fall between two checks of the test.
struct DipHost : Component {
    LandingDip dip;
    float deepest = 0.0f;
    void Update() override { deepest = std::max(deepest, dip.Offset()); }
};

TEST(LandingDipTest, DipsDownAndComesBackOverTwiceItsDuration) {
    TestWorld world;
    auto* host = GameObject::Create("Host")->AddComponent<DipHost>();
    host->dip.bobDuration = 0.2f;
    host->dip.bobAmount = 0.1f;
    world.Frames(1);
    host->StartSequence(host->dip.DoBobCycle());
    EXPECT_FLOAT_EQ(host->dip.Offset(), 0.0f);  // the first step starts at rest
    // With 0.2 s each way and a depth of 0.1, the dip is halfway down after 0.1 s, at 0.05. At
    // 0.25 s it has passed the bottom and is rising, at about 0.075. At 0.45 s the full 0.4 s are
    // over and the offset is back to 0.
    world.Seconds(0.1);
    EXPECT_NEAR(host->dip.Offset(), 0.05f, 0.01f);
    world.Seconds(0.15);
    EXPECT_GT(host->deepest, 0.09f);
    EXPECT_LE(host->deepest, 0.1f);
    EXPECT_LT(host->dip.Offset(), 0.08f);
    world.Seconds(0.2);
    EXPECT_FLOAT_EQ(host->dip.Offset(), 0.0f);
}

}  // namespace
}  // namespace qm::test
