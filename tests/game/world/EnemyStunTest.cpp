/*
 * Checks which items stun the enemy, how long the stun lasts and what the enemy does during and
 * after it. Items fly into the enemy's trigger sphere through Throw or are handed straight to
 * OnTriggerEnter, and Until times the changes of isDizzy that follow. A stun sets the agent's
 * speed to 0, and the first decision after waking sets it again, to 2 for patrol or 5 for a chase.
 * Tests that measure times therefore wait for the flag first and look at the speed a frame later.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/game/world/EnemyTestScene.h"

namespace qm {
namespace {

class EnemyStunTest : public test::EnemyFixture {
protected:
    // The enemy stands at the origin facing +Z; the player hides out of reach in a glass room.
    void Standing() {
        // The walls must stand before Bake, because they cut the mesh. The two frames at the end
        // let the enemy's first decision replace the starting speed of 3.5 with 2, the value the
        // tests expect from an enemy that was not stunned.
        GlassRoom({0, 0, 12});
        Bake();
        MakeEnemy({0, 0, 0});
        enemy->sightIgnoreMask = 1u << kGlassLayer;
        MakePlayer({0, 0, 12});
        player->isHidden = true;
        Frames(2);
    }
    // Returns the game time of the first frame after which done holds, or -1 when the limit
    // passes. A frame runs before the first check, so a condition that already holds still costs
    // one frame. Callers check for a negative result before they subtract times.
    template <class F>
    float Until(F done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            Frames(1);
            if (done()) return Time::time();
        }
        return -1.0f;
    }
};

struct ThrowCase {
    const char* name;
    float speed;
    bool gravity;
    const char* tag;
    bool stuns;
};
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class StunThrow : public EnemyStunTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(StunThrow, OnlyAFastItemUnderGravityStuns) {
    const ThrowCase& c = GetParam();
    Standing();
    Throw(c.speed, c.gravity, c.tag);
    // The item starts 1.2 from the sphere's centre and the sphere's radius is 0.9, so at most 0.3
    // is left to cross. Even at speed 2 that takes 0.15 s, so the slow item does get in and is
    // turned down for its speed.
    Seconds(0.5);
    EXPECT_EQ(enemy->isDizzy, c.stuns);
    EXPECT_EQ(anim->GetBool("Dizzy"), c.stuns);
    if (c.stuns) {
        EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    } else {
        EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, StunThrow,
                         ::testing::Values(ThrowCase{"Thrown", 5.0f, true, "Pick", true},
                                           ThrowCase{"JustFastEnough", 3.2f, true, "Pick", true},
                                           ThrowCase{"TooSlow", 2.0f, true, "Pick", false},
                                           ThrowCase{"Carried", 5.0f, false, "Pick", false},
                                           ThrowCase{"NotAnItem", 5.0f, true, "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The threshold itself, at the moment the item enters the enemy's volume: faster than 2.8 stuns,
// 2.8 and below do not.
struct EntrySpeed {
    float speed;
    bool stuns;
};
void PrintTo(const EntrySpeed& c, std::ostream* os) {
    *os << c.speed;
}

class StunThreshold : public EnemyStunTest, public ::testing::WithParamInterface<EntrySpeed> {};

TEST_P(StunThreshold, OnlyFasterThanTwoPointEightStuns) {
    Standing();
    // Placed well away from the enemy and passed to OnTriggerEnter by hand with no frame in
    // between, so neither gravity nor a collision can change the speed under test.
    Rigidbody* item = MakeItem({6, 1, -6}, true, "Pick");
    item->SetVelocity({0, 0, GetParam().speed});
    Collider* collider = item->gameObject().GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_FLOAT_EQ(glm::length(item->velocity()), GetParam().speed);
    enemy->OnTriggerEnter(*collider);
    EXPECT_EQ(enemy->isDizzy, GetParam().stuns);
}

// Test names may hold letters and digits but no decimal point, so the speed is written in
// hundredths: 3.0 becomes Speed300.
INSTANTIATE_TEST_SUITE_P(Speeds, StunThreshold,
                         ::testing::Values(EntrySpeed{2.7f, false}, EntrySpeed{2.8f, false},
                                           EntrySpeed{2.85f, true}, EntrySpeed{3.0f, true}),
                         [](const auto& info) { return "Speed" + std::to_string(int(info.param.speed * 100)); });

TEST_F(EnemyStunTest, StunLastsFiveToTenSecondsAndTheNextDecisionRestoresTheSpeed) {
    Standing();
    Throw(5.0f);
    float hit = Until([&] { return enemy->isDizzy; }, 1.0f);
    ASSERT_GE(hit, 0.0f);
    float woke = Until([&] { return !enemy->isDizzy; }, 11.0f);
    ASSERT_GE(woke, 0.0f);
    EXPECT_GE(woke - hit, 5.0f - 1e-3f);
    // Times are read at frame ends, so the upper limit gets a frame and a half, 0.025 s, of slack.
    EXPECT_LE(woke - hit, 10.0f + 1.5f / 60.0f);
    EXPECT_FALSE(anim->GetBool("Dizzy"));
    EXPECT_FLOAT_EQ(agent->speed, 0.0f) << "the sequence itself leaves the speed alone";
    Frames(1);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
}

// A stray second stun would clear the flag on its own schedule: the first stun's end, a third
// stun right after it, and the third one's full length must all hold.
TEST_F(EnemyStunTest, SecondItemWhileDizzyIsIgnored) {
    Standing();
    Throw(5.0f);
    float hit = Until([&] { return enemy->isDizzy; }, 1.0f);
    ASSERT_GE(hit, 0.0f);
    Seconds(0.3);
    Throw(5.0f);
    float woke = Until([&] { return !enemy->isDizzy; }, 11.0f);
    ASSERT_GE(woke, 0.0f);
    EXPECT_GE(woke - hit, 5.0f - 1e-3f);
    // Thrown as soon as the enemy wakes, so an end left over from the second item could fall into
    // this stun and cut it below 5 s.
    Throw(5.0f);
    float third = Until([&] { return enemy->isDizzy; }, 1.0f);
    ASSERT_GE(third, 0.0f);
    float thirdWoke = Until([&] { return !enemy->isDizzy; }, 11.0f);
    EXPECT_GE(thirdWoke - third, 5.0f - 1e-3f);
}

TEST_F(EnemyStunTest, StunnedEnemyNeitherNoticesNorPatrols) {
    Bake();
    MakeEnemy({0, 0, 0}, 0.0f, {{0, 0, 10}});
    MakePlayer({0, 0, 6});
    player->isHidden = true;
    Frames(2);
    Throw(5.0f);
    ASSERT_GE(Until([&] { return enemy->isDizzy; }, 1.0f), 0.0f);
    // Taken after the hit, so the walk towards the patrol point before it does not count.
    glm::vec3 at = enemyObj->transform().position();
    player->isHidden = false;
    // 4 s is less than the shortest stun of 5 s, so the checks that follow fall within the stun
    // although the player is in plain view.
    Seconds(4.0);
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_LT(glm::distance(enemyObj->transform().position(), at), 0.3f);
    // With the 4 s already spent this allows 11 s, more than the longest stun of 10 s.
    ASSERT_GE(Until([&] { return !enemy->isDizzy; }, 7.0f), 0.0f);
    Frames(1);
    EXPECT_TRUE(enemy->isAlerted) << "the first decision after the stun sees the player";
}

TEST_F(EnemyStunTest, StunDuringAChaseThatEndsBeforeTheAlertResumesTheChaseAtFive) {
    GlassRoom({0, 0, 12});
    Bake();
    MakeEnemy({0, 0, 0});
    enemy->sightIgnoreMask = 1u << kGlassLayer;
    MakePlayer({0, 0, 12});
    float alerted = Until([&] { return enemy->isAlerted; }, 1.0f);
    ASSERT_GE(alerted, 0.0f);
    Throw(5.0f);
    ASSERT_GE(Until([&] { return enemy->isDizzy; }, 1.0f), 0.0f);
    float woke = Until([&] { return !enemy->isDizzy; }, 11.0f);
    ASSERT_GE(woke, 0.0f);
    // The alert lasts 13.5 s; asking for 13 leaves half a second, so the frame run after waking is
    // still inside it.
    ASSERT_LT(woke - alerted, 13.0f) << "this seed's stun must end inside the alert";
    EXPECT_TRUE(enemy->isAlerted) << "the alert kept counting";
    Frames(1);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    EXPECT_TRUE(enemy->isChasing);
    // The running alert still ends when it began plus 13.5 s, stun or not.
    player->isHidden = true;
    // The limit of 14 s exceeds a whole alert, so it cannot run out first. The hidden player is
    // not noticed again, so no new alert can cover up the end of this one.
    float ended = Until([&] { return !enemy->isAlerted; }, 14.0f);
    EXPECT_NEAR(ended - alerted, 13.5f, 1.5f / 60.0f);
}

}  // namespace
}  // namespace qm
