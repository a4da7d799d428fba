// The game's own level plans: each builds with the game's kit and draws the house its number
// promises (goal areas and items, the cast, storeys growing with the levels).

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/world/LevelBuilder.h"

using nlohmann::json;

namespace {

json ReadJson(const std::string& rel) {
    std::ifstream in(std::string(QUILLMOOR_SOURCE_DIR "/assets/") + rel);
    if (!in) throw std::runtime_error(rel + ": missing");
    return json::parse(in, nullptr, true, true);
}

// What each level's plan must draw for its goal.
struct PlanRow {
    int level;
    int keys, locks, lootItems, homes, deactivationItems, deactivationPlaces, activationItems, activationPlaces,
        finales;
    int minStoreys;
};

// keys locks loot home  X  x   A  a  F  storeys
const PlanRow planRows[] = {
    {2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1},  {3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1},  {4, 0, 0, 0, 0, 1, 0, 0, 1, 0, 2},
    {5, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2},  {6, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2},  {7, 0, 0, 1, 1, 1, 1, 0, 0, 0, 2},
    {8, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2},  {9, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2},  {10, 0, 0, 0, 0, 0, 0, 1, 1, 0, 2},
    {11, 0, 0, 0, 0, 0, 0, 1, 1, 0, 3}, {12, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3}, {13, 0, 0, 0, 0, 1, 1, 0, 0, 0, 3},
    {14, 0, 0, 1, 1, 0, 0, 0, 0, 0, 3}, {15, 0, 0, 0, 0, 1, 1, 0, 0, 1, 4},
};

class LevelPlanFiles : public ::testing::TestWithParam<PlanRow> {};

TEST_P(LevelPlanFiles, DrawWhatTheGoalNeeds) {
    const PlanRow& row = GetParam();
    const std::string rel = "levels/" + std::to_string(row.level) + ".json";
    json source = ReadJson(rel);
    LevelPlan plan = LevelPlan::Parse(source, rel);
    EXPECT_EQ(plan.level, row.level);
    EXPECT_GE(plan.storeyCount(), row.minStoreys);
    auto count = [&](Marker m) { return static_cast<int>(plan.CellsWith(m).size()); };
    auto areas = [&](Marker m) { return static_cast<int>(plan.RegionsOf(m, "area").size()); };
    int locks = 0;
    for (int s = 0; s < plan.storeyCount(); ++s)
        for (int r = 0; r < plan.rows; ++r)
            for (int c = 0; c < plan.cols; ++c) locks += plan.At(s, r, c).door == DoorKind::Locked;
    // A lock opened on a key level wins it, so those levels have exactly their goal lock; other
    // levels may lock inner doors as long as a key lies in the house.
    if (row.locks > 0) {
        EXPECT_EQ(locks, row.locks);
        EXPECT_EQ(count(Marker::Key), row.keys);
    } else if (locks > 0) {
        EXPECT_GE(count(Marker::Key), 1);
    }
    EXPECT_EQ(count(Marker::Loot), row.lootItems);
    EXPECT_EQ(areas(Marker::Home), row.homes);
    EXPECT_EQ(count(Marker::DeactivationItem), row.deactivationItems);
    EXPECT_EQ(areas(Marker::DeactivateZone), row.deactivationPlaces);
    EXPECT_EQ(count(Marker::ActivationItem), row.activationItems);
    EXPECT_EQ(areas(Marker::ActivateZone), row.activationPlaces);
    EXPECT_EQ(count(Marker::Finale), row.finales);
    EXPECT_GE(count(Marker::Bed) + count(Marker::Closet), 2) << "somewhere to hide";
    EXPECT_GE(count(Marker::Food), 1);
    EXPECT_GE(count(Marker::Throwable), 1);
    EXPECT_GE(count(Marker::Lamp), 1);
    EXPECT_TRUE(source.contains("goal") && source["goal"].is_string());
    EXPECT_NO_THROW(LevelBuilder::BuildScene(
        source, LevelKit::LoadFor(source, QUILLMOOR_SOURCE_DIR "/assets", rel), rel));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlanFiles, ::testing::ValuesIn(planRows),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Later houses are harder: larger, and never more places to hide than the one before.
TEST(LevelPlanFiles, DifficultyGrowsWithTheLevel) {
    int lastHiding = 1000, lastCells = 0;
    for (const PlanRow& row : planRows) {
        const std::string rel = "levels/" + std::to_string(row.level) + ".json";
        LevelPlan plan = LevelPlan::Parse(ReadJson(rel), rel);
        int hiding = static_cast<int>(plan.CellsWith(Marker::Bed).size() + plan.CellsWith(Marker::Closet).size());
        int cells = 0;
        for (int s = 0; s < plan.storeyCount(); ++s)
            for (int r = 0; r < plan.rows; ++r)
                for (int c = 0; c < plan.cols; ++c) cells += plan.At(s, r, c).base != CellBase::Outside;
        EXPECT_LE(hiding, lastHiding) << rel;
        EXPECT_GE(cells, lastCells) << rel;
        lastHiding = hiding;
        lastCells = cells;
    }
}

}  // namespace
