#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/player/FirstPersonController.h"
#include "game/world/EnemyControl.h"
#include "game/world/LevelBuilder.h"
#include "tests/game/bot/LevelRun.h"

namespace qm {
namespace {

// A player who stands still where the house starts them must have time to read the goal and
// look round: in every house the enemy does not see them for the first 10 s of game time nor
// catch them for the first 12 s, and when it first sees them it is at least 6 m away (it comes
// into view, it does not appear at arm's length). The enemy's round is random after its first
// point, so the check holds for the game's seed (1) and two more. The figures are printed.
constexpr double kNotSeenBefore = 10.0;
constexpr double kNotCaughtBefore = 12.0;
constexpr float kNearestFirstSighting = 6.0f;
constexpr double kWatchSeconds = 60.0;

struct StandingStill {
    double seenAt = -1.0;   // game seconds; -1: never within the watch
    float seenFrom = 0.0f;  // metres between the two at that moment
    double caughtAt = -1.0;
};

StandingStill Watch(int level, uint64_t seed) {
    test::LevelRun run(seed);
    RegisterLevelBuilder();
    ConfigureNavigation(*run.world.runtime().GetSystem<NavSystem>(), QUILLMOOR_SOURCE_DIR "/assets", "");
    StandingStill result;
    if (!run.world.runtime().scenes().LoadNow(std::to_string(level))) {
        ADD_FAILURE() << run.world.runtime().scenes().lastError();
        return result;
    }
    GameObject* playerObj = GameObject::FindWithTag(vocab::TagPlayer);
    GameObject* enemyObj = GameObject::FindWithTag(vocab::TagEnemy);
    if (!playerObj || !enemyObj) {
        ADD_FAILURE() << "level " << level << " has no player or no enemy";
        return result;
    }
    auto* player = playerObj->GetComponent<FirstPersonController>();
    auto* enemy = enemyObj->GetComponent<EnemyControl>();
    const int frames = static_cast<int>(kWatchSeconds * 60.0);
    for (int i = 0; i < frames && result.caughtAt < 0.0; ++i) {
        run.world.Frames(1);
        if (result.seenAt < 0.0 && enemy->isAlerted) {
            result.seenAt = Time::timeAsDouble();
            result.seenFrom =
                glm::distance(playerObj->transform().position(), enemyObj->transform().position());
        }
        if (player->isCaught) result.caughtAt = Time::timeAsDouble();
    }
    return result;
}

class StandingStillCheck : public ::testing::TestWithParam<int> {};

TEST_P(StandingStillCheck, TheStartIsFair) {
    const int level = GetParam();
    for (uint64_t seed : {1u, 2u, 3u}) {
        const StandingStill s = Watch(level, seed);
        std::ostringstream line;
        line << std::fixed << std::setprecision(1) << "level " << level << " seed " << seed
             << " standing still: ";
        if (s.seenAt < 0.0)
            line << "not seen in " << kWatchSeconds << " s";
        else
            line << "seen at " << s.seenAt << " s from " << s.seenFrom << " m, ";
        if (s.seenAt >= 0.0 && s.caughtAt < 0.0) line << "not caught";
        if (s.caughtAt >= 0.0) line << "caught at " << s.caughtAt << " s";
        std::cout << line.str() << std::endl;
        if (s.seenAt >= 0.0) {
            EXPECT_GE(s.seenAt, kNotSeenBefore) << line.str();
            EXPECT_GE(s.seenFrom, kNearestFirstSighting) << line.str();
        }
        if (s.caughtAt >= 0.0) EXPECT_GE(s.caughtAt, kNotCaughtBefore) << line.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Houses, StandingStillCheck, ::testing::Range(1, 16),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace qm
