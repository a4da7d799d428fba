/*
 * Runs an enemy with a list of patrol points through simulated frames and checks where it walks,
 * how long it stands at a point and what ends a wait. A test starts with Patrolling, which builds
 * the mesh, the enemy and the hidden player that the later steps read. After that the tests step
 * the game at 60 frames per second, looping until isWaiting flips or letting RecordWaits turn the
 * flips into a list of waits.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/game/world/EnemyTestScene.h"

namespace qm {
namespace {

// A hidden player stands in range, so every frame's rays hit something and the enemy patrols.
class EnemyPatrolTest : public test::EnemyFixture {
protected:
    // The player stands 6 units ahead of an enemy placed at the origin, so it is isHidden that
    // keeps it from being noticed; a test clears that flag to begin a chase.
    void Patrolling(std::vector<glm::vec3> points, glm::vec3 start = {0, 0, 0}) {
        Bake();
        MakeEnemy(start, 0.0f, std::move(points));
        MakePlayer({0, 0, 6});
        player->isHidden = true;
    }
    // Steps frame by frame, noting each wait: which point it was at and how long it lasted.
    struct Wait {
        int point;
        float seconds;
    };
    // A negative began means no wait is being timed. A wait joins the list when it ends, so one
    // still running when the time is up is dropped.
    std::vector<Wait> RecordWaits(float seconds) {
        std::vector<Wait> waits;
        float began = -1.0f;
        int at = -1;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            if (enemy->isWaiting && began < 0.0f) {
                began = Time::time();
                at = NearestPoint();
            } else if (!enemy->isWaiting && began >= 0.0f) {
                waits.push_back({at, Time::time() - began});
                began = -1.0f;
            }
        }
        return waits;
    }
    // Gives -1 when no point lies within 0.51 of the enemy, which also covers an empty list, as
    // bestD then stays at 1e9. At equal distances the lower index wins.
    int NearestPoint() const {
        int best = -1;
        float bestD = 1e9f;
        for (size_t i = 0; i < enemy->patrolPoints.size(); ++i) {
            float d = glm::distance(enemy->patrolPoints[i]->transform().position(),
                                    enemyObj->transform().position());
            if (d < bestD) bestD = d, best = static_cast<int>(i);
        }
        return bestD < 0.51f ? best : -1;
    }
};

TEST_F(EnemyPatrolTest, WalksToTheFirstPointAtPatrolSpeedThenWaits) {
    Patrolling({{8, 0, 0}, {-6, 0, 4}, {0, 0, -8}});
    Frames(30);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    EXPECT_LT(glm::distance(agent->destination(), glm::vec3(8, 0, 0)), 0.1f);
    EXPECT_GT(anim->GetFloat("WalkSpeed"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkSpeed"), glm::length(agent->velocity()));
    // 8 units at speed 2 take about 4 s; the 8 s cap keeps an enemy that never arrives from
    // hanging the test, and the assertion after it tells the two endings apart.
    for (int i = 0; i < 60 * 8 && !enemy->isWaiting; ++i) Frames(1);
    ASSERT_TRUE(enemy->isWaiting);
    EXPECT_LT(glm::distance(enemyObj->transform().position(), glm::vec3(8, 0, 0)), 0.51f);
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkSpeed"), 0.0f);
    EXPECT_EQ(enemy->patrolIndex, 0);
}

TEST_F(EnemyPatrolTest, WaitsOneToFiveSecondsAndDrawsTheNextPointAtRandom) {
    Patrolling({{4, 0, 0}, {-4, 0, 0}, {0, 0, 4}});
    // The longest round is a 5.2 s wait plus 8 units at speed 2, about 9.2 s, so 120 s hold
    // roughly 13 waits and the demand for 12 holds for any draw.
    std::vector<Wait> waits = RecordWaits(120.0f);
    ASSERT_GE(waits.size(), 12u);
    std::set<int> visited;
    bool repeated = false;   // the point just reached drawn again
    bool unordered = false;  // a step that is not to the next point in the list
    for (size_t i = 0; i < waits.size(); ++i) {
        EXPECT_GE(waits[i].seconds, 1.1f - 1e-4f);
        // The flag is sampled once per frame, so the upper bound gets a frame and a half, 0.025 s,
        // of slack.
        EXPECT_LE(waits[i].seconds, 5.2f + 1.5f / 60.0f);
        ASSERT_GE(waits[i].point, 0) << "waits only at patrol points";
        visited.insert(waits[i].point);
        if (i > 0) {
            repeated = repeated || waits[i].point == waits[i - 1].point;
            // After point 2 the list order would give (2 + 1) % 3 = 0; any other point, a repeat
            // included, sets the flag.
            unordered = unordered || waits[i].point != (waits[i - 1].point + 1) % 3;
        }
    }
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_TRUE(repeated);
    EXPECT_TRUE(unordered);
}

TEST_F(EnemyPatrolTest, SinglePointMeansWaitingThereAgainAndAgain) {
    Patrolling({{0, 0, 0}});
    std::vector<Wait> waits = RecordWaits(30.0f);
    // Five waits of 5.2 s add up to 26 s, so even the longest draws fit into the 30 s.
    EXPECT_GE(waits.size(), 5u);
    for (const Wait& w : waits) EXPECT_EQ(w.point, 0);
    EXPECT_LT(glm::distance(enemyObj->transform().position(), glm::vec3(0, 0, 0)), 0.51f);
}

TEST_F(EnemyPatrolTest, WithoutPatrolPointsItStandsUntilItSeesThePlayer) {
    Patrolling({});
    Seconds(3.0);
    EXPECT_FALSE(enemy->isWaiting);
    EXPECT_LT(glm::length(enemyObj->transform().position()), 0.1f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    player->isHidden = false;
    Frames(2);
    EXPECT_TRUE(enemy->isChasing);
}

TEST_F(EnemyPatrolTest, PointAboveTheAgentsStandingHeightIsNeverReached) {
    Patrolling({{5, 0.6f, 0}});  // 0.6 above the floor the agent stands on
    Seconds(8.0);
    EXPECT_FALSE(enemy->isWaiting);
    // Shows that the enemy did walk to the spot below the point, so the missing wait comes from
    // the height and not from a missing walk.
    EXPECT_LT(glm::distance(enemyObj->transform().position(), glm::vec3(5, 0, 0)), 0.6f);
}

TEST_F(EnemyPatrolTest, NoticingThePlayerAbandonsTheWait) {
    Patrolling({{0, 0, 0}});
    for (int i = 0; i < 60 && !enemy->isWaiting; ++i) Frames(1);
    ASSERT_TRUE(enemy->isWaiting);
    player->isHidden = false;
    Frames(1);
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_FALSE(enemy->isWaiting);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
}

TEST_F(EnemyPatrolTest, FootstepsFollowTheVolumeSettingOnlyFromTheFirstArrival) {
    settings->SetFloat("Volume", 0.3f);
    Patrolling({{6, 0, 0}, {-6, 0, 0}});
    Frames(40);
    ASSERT_GT(glm::length(agent->velocity()), 0.21f);
    EXPECT_TRUE(footsteps->isPlaying());
    EXPECT_EQ(footsteps->clip, enemy->footstepClip);
    EXPECT_FLOAT_EQ(footsteps->volume, 0.8f) << "the scene's volume while walking to the first point";
    for (int i = 0; i < 60 * 8 && !enemy->isWaiting; ++i) Frames(1);
    ASSERT_TRUE(enemy->isWaiting);
    EXPECT_FLOAT_EQ(footsteps->volume, 0.3f);
    // Changed in the middle of a wait: the source must keep 0.3 until the next arrival reads the
    // setting again.
    settings->SetFloat("Volume", 0.6f);
    for (int i = 0; i < 60 * 8 && enemy->isWaiting; ++i) Frames(1);
    EXPECT_FLOAT_EQ(footsteps->volume, 0.3f) << "read once per arrival";
    // The next draw may be the point 12 units away, 6 s at speed 2, hence a longer cap than for
    // the first walk.
    for (int i = 0; i < 60 * 12 && !enemy->isWaiting; ++i) Frames(1);
    ASSERT_TRUE(enemy->isWaiting);
    EXPECT_FLOAT_EQ(footsteps->volume, 0.6f);
}

TEST_F(EnemyPatrolTest, StandingStillStartsNoFootsteps) {
    Patrolling({});
    Seconds(2.0);
    EXPECT_FALSE(footsteps->isPlaying());
}

}  // namespace
}  // namespace qm
