/*
 * Plays scripted bot runs of level 1 and checks how the enemy notices, chases, catches, loses or
 * is stunned by the player. The in-process tests call Play first, then Step in a loop that notes
 * the game time at which each state is first seen, then Finish for the bot's own result, and
 * compare the noted times afterwards. The last suite runs bots through the game binary and judges
 * them by exit code and output alone.
 */
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIController.h"
#include "game/world/DoorContrScript.h"
#include "game/world/EnemyControl.h"
#include "game/world/MinimapCameraScript.h"
#include "game/world/SoundContr.h"
#include "tests/game/bot/LevelRun.h"
#include "tests/support/GameProcess.h"

namespace qm::test {
namespace {

// Level 1 played in-process by one of the repository's bot files, watched frame by frame.
class EnemyLevel1 : public ::testing::Test {
protected:
    // The floors are static, so a run that ends with someone on another floor would hand that on
    // to the next test. They are set both before and after each test.
    void SetUp() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
    }
    void TearDown() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
    }
    void Play(const std::string& botFile) {
        std::ifstream in(std::string(QUILLMOOR_SOURCE_DIR) + "/" + botFile);
        ASSERT_TRUE(in) << botFile;
        std::string error;
        ASSERT_TRUE(run.Start("1", nlohmann::json::parse(in), error)) << error;
        run.world.Frames(1);
        GameObject* e = GameObject::FindWithTag("Enemy");
        GameObject* p = GameObject::FindWithTag("Player");
        ASSERT_TRUE(e && p);
        enemy = e->GetComponent<EnemyControl>();
        player = p->GetComponent<FirstPersonController>();
        ASSERT_TRUE(enemy && player && player->uiController);
    }
    // One frame; what the watchers need to know about it.
    void Step() {
        run.world.Frames(1);
        // Polled after each frame, so a sound that is still playing is met many times. The set
        // keeps its id once, while a second start would add a second id. Frames run without Step
        // are not watched.
        if (AudioSource* a = player->audioSource.get())
            for (const auto& v : a->oneShotVoices())
                if (v.clip == player->caughtSound) caughtVoices.insert(v.id);
    }
    // The default is 7200 frames, 120 s at 60 frames per second. If the bot has already finished,
    // the loop does nothing and only its result is checked.
    void Finish(int64_t maxFrames = 60 * 120) {
        for (int64_t i = 0; i < maxFrames && !run.bot->finished(); ++i) Step();
        EXPECT_TRUE(run.bot->finished());
        EXPECT_EQ(run.bot->exitCode(), 0) << run.bot->failureLine();
    }
    // A missing controller or source counts as no match. Clips are compared by pointer, not by
    // content.
    bool MusicIs(const std::shared_ptr<AudioClip>& clip) const {
        AudioSource* m = enemy->soundController ? enemy->soundController->musicSource.get() : nullptr;
        return m && m->clip == clip;
    }

    LevelRun run;
    EnemyControl* enemy = nullptr;
    FirstPersonController* player = nullptr;
    std::set<uint32_t> caughtVoices;  // caught sounds started: one per GameOver
};

TEST_F(EnemyLevel1, SeenChasedAndCaughtThenTheGameOverWindowAfterThreeAndAHalfSeconds) {
    Play("assets/bots/level1_caught.json");
    GameObject* study = GameObject::Find("StudyDoor");
    ASSERT_NE(study, nullptr);
    auto* door = study->GetComponentInChildren<DoorContrScript>();
    ASSERT_NE(door, nullptr);
    bool openedWhileLocked = false;
    float seenAt = -1, caughtAt = -1, shownAt = -1;
    for (int i = 0; i < 60 * 60 && !run.bot->finished(); ++i) {
        Step();
        // Stays true once set, because the door is shut again by the end of the run and a look at
        // the final state would miss the opening.
        openedWhileLocked = openedWhileLocked || (door->isOpen && !door->isUnlocked);
        // -1 marks an event not seen yet, so each time is taken once, in the first frame that
        // shows it.
        if (seenAt < 0 && enemy->isAlerted) seenAt = Time::time();
        if (caughtAt < 0 && player->isCaught) {
            caughtAt = Time::time();
            EXPECT_TRUE(enemy->isChasing);
            EXPECT_TRUE(enemy->catchObject->activeSelf());
            EXPECT_FLOAT_EQ(enemy->navAgent->stoppingDistance, 3.2f);
        }
        if (shownAt < 0 && player->uiController->gameOverWindow->activeSelf()) shownAt = Time::time();
    }
    Finish();
    // The chain also proves that the events happened, since a time left at -1 fails it. The strict
    // order puts seen, caught and shown in different frames.
    ASSERT_GE(seenAt, 0.0f);
    ASSERT_GT(caughtAt, seenAt);
    ASSERT_GT(shownAt, caughtAt);
    // It came from the study through the sealed door, which opened for it and shut behind it.
    EXPECT_TRUE(openedWhileLocked);
    EXPECT_FALSE(door->isUnlocked);
    EXPECT_FALSE(door->isOpen);
    EXPECT_LT(enemy->transform().position().z, 2.0f) << "on the nursery side";
    // 3.5 s is 210 frames. Both times are read after whole frames, so a slack of one and a half
    // frames, 0.025 s, covers the rounding.
    EXPECT_NEAR(shownAt - caughtAt, 3.5f, 1.5f / 60.0f);
    // The chase goes on after the catch, but GameOver ran once.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(caughtVoices.size(), 1u);
}

TEST_F(EnemyLevel1, SeenPlayerHidesInTheBedAndTheEnemyGivesUpWhenItsAlertEnds) {
    Play("assets/bots/level1_hide.json");
    float seenAt = -1, hiddenAt = -1, gaveUpAt = -1;
    bool seenWhileVisible = false;
    for (int i = 0; i < 60 * 90 && !run.bot->finished(); ++i) {
        Step();
        ASSERT_FALSE(player->isCaught);
        if (seenAt < 0 && enemy->isAlerted) {
            seenAt = Time::time();
            seenWhileVisible = !player->isHidden;
        }
        if (hiddenAt < 0 && player->isHidden) hiddenAt = Time::time();
        // Without the seenAt condition, the calm enemy before it noticed anyone would count as
        // having given up.
        if (seenAt >= 0 && gaveUpAt < 0 && !enemy->isChasing) {
            gaveUpAt = Time::time();
            EXPECT_FLOAT_EQ(enemy->navAgent->speed, 2.0f);
            EXPECT_TRUE(MusicIs(enemy->soundController->musicClip));
        }
    }
    Finish();
    ASSERT_GE(seenAt, 0.0f);
    EXPECT_TRUE(seenWhileVisible);
    ASSERT_GT(hiddenAt, seenAt);
    ASSERT_GT(gaveUpAt, hiddenAt);
    // It gives up in the first frame after the alert whose rays both hit.
    EXPECT_GE(gaveUpAt - seenAt, 13.5f - 1e-3f);
    // For example, an enemy that saw the player at 10.0 s must give up from 23.5 s on and before
    // 24.5 s. The millisecond in the lower bound absorbs float rounding.
    EXPECT_LT(gaveUpAt - seenAt, 14.5f);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 1) << "back on its round, down in the stair hall";
    EXPECT_EQ(caughtVoices.size(), 0u);
}

TEST_F(EnemyLevel1, ThrownToyStunsTheChargingEnemy) {
    Play("assets/bots/level1_stun.json");
    float chasedAt = -1, stunnedAt = -1;
    for (int i = 0; i < 60 * 60 && !run.bot->finished(); ++i) {
        Step();
        if (chasedAt < 0 && enemy->isChasing) chasedAt = Time::time();
        if (stunnedAt < 0 && enemy->isDizzy) {
            stunnedAt = Time::time();
            // Checked in the first stunned frame, because the stun may have worn off by the time
            // Finish returns.
            EXPECT_FALSE(player->isCarrying) << "the toy has left the hand";
            EXPECT_FALSE(player->isCaught);
            EXPECT_FLOAT_EQ(enemy->navAgent->speed, 0.0f);
            EXPECT_TRUE(enemy->anim->GetBool("Dizzy"));
        }
    }
    Finish();
    ASSERT_GE(chasedAt, 0.0f);
    ASSERT_GT(stunnedAt, chasedAt);
    // Stunned, it catches nobody, however close the player stands.
    for (int i = 0; i < 60 && enemy->isDizzy; ++i) {
        Step();
        EXPECT_FALSE(player->isCaught);
    }
}

// The same three runs, and the level's own bot, through the game's command line.
class EnemyLevel1Command : public ::testing::TestWithParam<const char*> {};

TEST_P(EnemyLevel1Command, BotRunHoldsEveryStep) {
    ASSERT_NE(std::getenv("QUILLMOOR_BIN"), nullptr);
    // A data folder of its own keeps the settings and progress stored by one bot run out of the
    // next.
    TempDir dir;
    const std::string bot = std::string("assets/bots/") + GetParam() + ".json";
    GameRun r = RunGame(
        {"--headless", "--scene", "1", "--bot", bot, "--data-dir", dir.path() + "/data", "--seconds", "120"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The text stops before the step count, so a bot file can gain or lose steps without breaking
    // the match.
    EXPECT_NE(r.output.find("bot: " + bot + ": all "), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Bots, EnemyLevel1Command,
                         ::testing::Values("level1_caught", "level1_hide", "level1_stun", "level1"));

}  // namespace
}  // namespace qm::test
