#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/game/world/EnemyTestScene.h"

namespace qm {
namespace {

class EnemyChaseTest : public test::EnemyFixture {
protected:
    // Enemy at the origin facing +Z; the player in a glass room ahead, in sight but out of reach.
    void ChaseThroughGlass(float playerZ = 10.0f) {
        GlassRoom({0, 0, playerZ});
        Bake();
        MakeEnemy({0, 0, 0});
        enemy->sightIgnoreMask = 1u << kGlassLayer;
        MakePlayer({0, 0, playerZ});
    }
    // Frames until the predicate holds (at most `limit` seconds); the time it first held.
    template <class F>
    float Until(F done, float limit) {
        int frames = static_cast<int>(limit * 60.0f);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (done()) return Time::time();
        }
        return -1.0f;
    }
};

TEST_F(EnemyChaseTest, AlertLasts13AndAHalfSecondsAndSeeingAgainDoesNotExtendIt) {
    ChaseThroughGlass();
    float start = Until([&] { return enemy->isAlerted; }, 1.0f);
    ASSERT_GE(start, 0.0f);
    // The player stays in sight throughout; the alert still ends on time...
    float ended = Until([&] { return !enemy->isAlerted; }, 20.0f);
    ASSERT_GE(ended, 0.0f);
    EXPECT_NEAR(ended - start, 13.5f, 1.5f / 60.0f);
    // ...and the next frame's sight test starts a new one: the chase never breaks.
    EXPECT_TRUE(enemy->isChasing);
    Frames(1);
    EXPECT_TRUE(enemy->isAlerted);
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
}

TEST_F(EnemyChaseTest, ChaseRunsToThePlayersLivePositionBehindWalls) {
    MakeBox("Wall", {12, 1.5f, 10}, {0.2f, 3, 12});  // solid: blocks sight, the rays still hit it
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 12});
    player->isCaught = true;  // no catch sequence to get in the way; the chase itself goes on
    Frames(2);
    ASSERT_TRUE(enemy->isChasing);
    glm::vec3 hidden(20, 0, 12);
    playerObj->transform().SetPosition(hidden);
    Frames(3);
    EXPECT_NEAR(glm::distance(agent->destination(), hidden), 0.0f, 0.2f);
    glm::vec3 further(24, 0, 6);
    playerObj->transform().SetPosition(further);
    Frames(3);
    EXPECT_NEAR(glm::distance(agent->destination(), further), 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
}

// Frames in which a sight ray hits nothing decide nothing: the agent keeps its last chase
// destination, and even the end of the alert waits for a frame whose rays both hit.
TEST_F(EnemyChaseTest, ReturnToPatrolOnlyInAFrameWhereBothRaysHit) {
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 10});
    player->isCaught = true;
    Frames(2);
    ASSERT_TRUE(enemy->isChasing);
    glm::vec3 lastSeen = agent->destination();
    glm::vec3 far(38, 0, 38);  // beyond 30 from anywhere the enemy walks, in an empty hall
    playerObj->transform().SetPosition(far);
    Seconds(15.0);
    EXPECT_FALSE(enemy->isAlerted);
    EXPECT_TRUE(enemy->isChasing) << "no decisive frame yet";
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    EXPECT_EQ(agent->destination(), lastSeen);
    EXPECT_EQ(Music()->clip->name, "chase") << "still selected, though no frame asked for it again";

    // Something for the rays to hit, between the enemy and the player: the next frame decides.
    glm::vec3 at = enemyObj->transform().position();
    glm::vec3 dir = glm::normalize(far - at);
    MakeBox("Screen", at + dir * 6.0f + glm::vec3(0, 1.5f, 0), {3, 3, 3});
    Frames(2);
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    EXPECT_TRUE(MusicIs("normal"));
}

struct CatchCase {
    float sceneValue;
    float distance;
    bool caught;
};
void PrintTo(const CatchCase& c, std::ostream* os) {
    *os << "scene " << c.sceneValue << ", at " << c.distance;
}

class CatchRange : public EnemyChaseTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchRange, CatchesWithin305WhateverTheSceneSets) {
    const CatchCase& c = GetParam();
    Bake();
    MakeEnemy({0, 0, 0});
    enemy->catchDistance = c.sceneValue;
    MakePlayer({0, 0, c.distance});
    WireCaughtInterface();
    Frames(1);  // start-up and the first decision, before the agent has moved
    EXPECT_FLOAT_EQ(enemy->catchDistance, 3.05f);
    ASSERT_TRUE(enemy->isAlerted);
    EXPECT_EQ(player->isCaught, c.caught);
    EXPECT_EQ(enemy->catchObject->activeSelf(), c.caught);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, c.caught ? 3.2f : 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, CatchRange,
                         ::testing::Values(CatchCase{0.6f, 3.0f, true}, CatchCase{0.6f, 3.1f, false},
                                           CatchCase{10.0f, 3.0f, true}, CatchCase{10.0f, 3.1f, false},
                                           CatchCase{10.0f, 6.0f, false}, CatchCase{0.6f, 1.0f, true}));

TEST_F(EnemyChaseTest, CatchCallsGameOverOnceAndTheChaseGoesOn) {
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 8});
    WireCaughtInterface();
    Frames(1);
    EXPECT_FALSE(enemy->catchObject->activeSelf()) << "hidden at start";
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.3f) << "the scene's value until the first catch";
    float caughtAt = Until([&] { return player->isCaught; }, 5.0f);
    ASSERT_GE(caughtAt, 0.0f);
    EXPECT_TRUE(enemy->catchObject->activeSelf());
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 3.2f);
    EXPECT_FALSE(ui_->gameOverWindow->activeSelf());

    // Every GameOver hides the play controls: show them again after each frame and count.
    EXPECT_FALSE(ui_->hudGroup1->activeSelf());
    ui_->hudGroup1->SetActive(true);
    int laterGameOvers = 0;
    float shownAt = -1.0f;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        if (shownAt < 0.0f && ui_->gameOverWindow->activeSelf()) shownAt = Time::time();
        if (!ui_->hudGroup1->activeSelf()) ++laterGameOvers;
        ui_->hudGroup1->SetActive(true);
    }
    EXPECT_EQ(laterGameOvers, 0);
    ASSERT_GE(shownAt, 0.0f);
    EXPECT_NEAR(shownAt - caughtAt, 3.5f, 1.5f / 60.0f);
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_TRUE(enemy->isAlerted);

    // After the alert the enemy patrols again; the stopping distance is never set back.
    player->isHidden = true;
    Seconds(14.0);
    EXPECT_FALSE(enemy->isChasing);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 3.2f);
}

TEST_F(EnemyChaseTest, HidingDuringAChaseEndsItWhenTheAlertRunsOut) {
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 12});
    WireCaughtInterface();
    float start = Until([&] { return enemy->isAlerted; }, 1.0f);
    ASSERT_GE(start, 0.0f);
    player->isHidden = true;
    // It runs on to where the player hides, with the chase music, and never catches.
    Seconds(6.0);
    EXPECT_LT(glm::distance(enemyObj->transform().position(), playerObj->transform().position()), 3.05f);
    EXPECT_TRUE(enemy->isChasing);
    EXPECT_TRUE(MusicIs("chase"));
    float gaveUp = Until([&] { return !enemy->isChasing; }, 10.0f);
    ASSERT_GE(gaveUp, 0.0f);
    EXPECT_NEAR(gaveUp - start, 13.5f, 2.5f / 60.0f);
    EXPECT_FALSE(player->isCaught);
    EXPECT_TRUE(ui_->hudGroup1->activeSelf()) << "no GameOver";
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    EXPECT_TRUE(MusicIs("normal"));
}

TEST_F(EnemyChaseTest, AfterAWinTheEnemyStillChasesButNeverCatchesNorStartsChaseMusic) {
    Bake();
    MakeEnemy({0, 0, 0});
    MakePlayer({0, 0, 8});
    WireCaughtInterface();
    player->levelWon = true;
    bool chased = false;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        chased = chased || enemy->isChasing;
        ASSERT_FALSE(MusicIs("chase"));
    }
    EXPECT_TRUE(chased);
    EXPECT_LT(glm::distance(enemyObj->transform().position(), playerObj->transform().position()), 3.05f);
    EXPECT_FALSE(player->isCaught);
    EXPECT_FALSE(enemy->catchObject->activeSelf());
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 3.2f) << "the catch test itself still passes";
}

TEST_F(EnemyChaseTest, MusicRestartsOnlyWhenTheSelectionChanges) {
    ChaseThroughGlass();
    player->isHidden = true;  // unseen at first: the enemy patrols (stands) with the normal clip
    Frames(30);
    ASSERT_TRUE(MusicIs("normal"));
    float t1 = Music()->time();
    Frames(30);
    EXPECT_NEAR(Music()->time(), t1 + 0.5f, 0.05f) << "no restart while the same clip is selected";

    player->isHidden = false;
    Frames(1);
    ASSERT_TRUE(enemy->isChasing);
    EXPECT_TRUE(MusicIs("chase"));
    EXPECT_LT(Music()->time(), 0.05f) << "the chase clip starts from its beginning";
    Frames(30);
    EXPECT_NEAR(Music()->time(), 0.5f, 0.05f);
    Seconds(3.0);  // the 2 s chase clip ended on the way and started again
    EXPECT_TRUE(MusicIs("chase"));

    player->isHidden = true;
    Until([&] { return !enemy->isChasing; }, 15.0f);
    EXPECT_TRUE(MusicIs("normal"));
    EXPECT_LT(Music()->time(), 0.05f);
}

TEST_F(EnemyChaseTest, ChaseSpeedIsFiveAndPatrolSpeedTwo) {
    ChaseThroughGlass(12.0f);
    player->isHidden = true;
    Frames(2);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    player->isHidden = false;
    Frames(1);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    EXPECT_FALSE(enemy->isWaiting);
    Seconds(1.0);
    EXPECT_GT(anim->GetFloat("WalkSpeed"), 2.0f) << "walk animation follows the agent's speed";
}

}  // namespace
}  // namespace qm
