#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/world/EnemyControl.h"
#include "game/world/LevelBuilder.h"
#include "game/world/LevelKit.h"
#include "game/world/LevelPlan.h"
#include "game/world/PlanGeometry.h"
#include "tests/game/bot/LevelRun.h"

namespace qm {
namespace {

// Nothing unseen stands in the enemy's way: in every house, along every straight run of open
// floor (a hall, a room), the enemy's two sight rays, cast exactly as it casts them, reach a
// player standing 4.5 to 18 m away. A trigger volume, a ceiling or a layer the rays should pass
// would make the enemy blind there.
bool Standable(const PlanCell& c) {
    if (c.base != CellBase::Floor && c.base != CellBase::Yard) return false;
    switch (c.marker) {
        case Marker::None:
        case Marker::Player:
        case Marker::Enemy:
        case Marker::Patrol:
        case Marker::Lamp:  // a light under the ceiling
            return true;
        default:
            return false;  // furniture and items may hide a player: that is fair
    }
}

class SightLines : public ::testing::TestWithParam<int> {};

TEST_P(SightLines, TheEnemySeesAlongEveryOpenRun) {
    const int level = GetParam();
    const std::string file = "levels/" + std::to_string(level) + ".json";
    std::ifstream in(std::string(QUILLMOOR_SOURCE_DIR "/assets/") + file);
    const nlohmann::json source = nlohmann::json::parse(in);
    const LevelPlan plan = LevelPlan::Parse(source, file);
    const LevelKit kit =
        LevelKit::Make(LevelKit::LoadFor(source, QUILLMOOR_SOURCE_DIR "/assets", file), LevelKit::PathFor(source, file),
                       source, file);
    const PlanGeometry geometry(plan, kit.dims);

    test::LevelRun run;
    RegisterLevelBuilder();
    ConfigureNavigation(*run.world.runtime().GetSystem<NavSystem>(), QUILLMOOR_SOURCE_DIR "/assets", "");
    ASSERT_TRUE(run.world.runtime().scenes().LoadNow(std::to_string(level)));
    run.world.Frames(1);
    GameObject* player = GameObject::FindWithTag(vocab::TagPlayer);
    GameObject* enemyObj = GameObject::FindWithTag(vocab::TagEnemy);
    ASSERT_TRUE(player && enemyObj);
    const EnemyControl* enemy = enemyObj->GetComponent<EnemyControl>();
    const float pivotAboveFloor =
        player->transform().position().y - geometry.CellCentre(plan.CellsWith(Marker::Player).front()).y;
    // Out of the way of the rays: the enemy's own body is not in the test.
    enemyObj->transform().SetPosition({-1000, -1000, -1000});

    int lines = 0, blind = 0;
    std::ostringstream report;
    auto look = [&](const CellPos& from, const CellPos& to) {
        const glm::vec3 enemyAt = geometry.CellCentre(from);
        player->transform().SetPosition(geometry.CellCentre(to) + glm::vec3(0, pivotAboveFloor, 0));
        Physics::SyncTransforms();
        const glm::vec3 dir = player->transform().position() - enemyAt;
        const glm::vec3 eye = enemyAt + glm::vec3(0, 1, 0);
        ++lines;
        for (uint32_t ignored : {enemy->rayIgnoreMask, enemy->sightIgnoreMask}) {
            RaycastHit hit;
            const bool any = Physics::Raycast(eye, dir, hit, enemy->sightDistance, ~ignored);
            if (any && hit.transform() == &player->transform()) continue;
            if (++blind <= 8) {
                report << "\n  storey " << from.storey + 1 << " row " << from.row + 1 << ": column "
                       << from.col + 1 << " -> " << to.col + 1 << " / row " << to.row + 1 << ": ";
                if (!any)
                    report << "the ray hits nothing";
                else
                    report << "the ray hits \"" << hit.gameObject()->name << "\" (layer "
                           << hit.gameObject()->layer << (hit.collider->isTrigger ? ", a trigger" : "")
                           << ") at " << hit.distance << " m";
            }
            break;
        }
    };
    for (int s = 0; s < plan.storeyCount(); ++s) {
        // Runs along rows, then along columns; every pair 3 to 12 cells apart.
        for (int along = 0; along < 2; ++along) {
            const int lanes = along == 0 ? plan.rows : plan.cols, length = along == 0 ? plan.cols : plan.rows;
            for (int lane = 0; lane < lanes; ++lane) {
                auto cell = [&](int i) { return along == 0 ? CellPos{s, lane, i} : CellPos{s, i, lane}; };
                for (int a = 0; a < length; ++a)
                    for (int b = a + 3; b <= a + 12 && b < length; b += 3) {
                        bool open = true;
                        for (int i = a; i <= b && open; ++i) open = Standable(plan.At(cell(i)));
                        if (!open) continue;
                        look(cell(b), cell(a));
                        look(cell(a), cell(b));
                    }
            }
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_EQ(blind, 0) << "level " << level << ": " << blind << " of " << lines << " sight lines are blind"
                        << report.str();
}

INSTANTIATE_TEST_SUITE_P(Houses, SightLines, ::testing::Range(2, 16),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace qm
