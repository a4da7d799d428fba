// Mistakes in a plan stop the load with one message that says where in the text they are.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneError.h"
#include "game/world/LevelBuilder.h"
#include "tests/game/levels/PlanTestKit.h"

namespace {

struct BadPlan {
    const char* what;
    std::vector<std::vector<std::string>> storeys;
    const char* message;
};

const std::vector<std::string> groundWithStairs = {
    "#########",
    "#P.>>>>.#",
    "#E.p....#",
    "#########",
};

const BadPlan badPlans[] = {
    {"unknown character", {{"#####", "#PQE#", "#p..#", "#####"}},
     "t.json: storey 1, row 2, column 3: unknown character 'Q'"},
    {"ragged row", {{"#####", "#PE#", "#p..#", "#####"}}, "t.json: storey 1, row 2 is 4 characters long; the first row is 5"},
    {"storeys of different sizes", {{"#####", "#PEp#", "#####"}, {"#####", "#####"}},
     "t.json: storey 2 has 2 rows; storey 1 has 3"},
    {"door without walls beside it", {{"#####", "#PDE#", "#p..#", "#####"}},
     "t.json: storey 1, row 2, column 3: a door needs wall on two opposite sides"},
    {"door opening onto a wall", {{"#####", "#PEp#", "##D##", "#####"}},
     "t.json: storey 1, row 3, column 3: a door needs floor on both sides of its wall"},
    {"walls touching at a corner", {{"#####.", "#PEp.#", "#....#", "######"}},
     "t.json: storey 1, row 1, column 5: walls meet only at a corner here"},
    {"stairs under a floor", {groundWithStairs, {"#########", "#..:.::.#", "#.......#", "#########"}},
     "t.json: storey 2, row 2, column 5: the storey above stairs must be open there (':')"},
    {"stairs into a wall", {groundWithStairs, {"#########", "#..::::##", "#.......#", "#########"}},
     "t.json: storey 2, row 2, column 8: stairs need floor on the storey above"},
    {"stairs to nowhere", {groundWithStairs}, "t.json: storey 1, row 2, column 4: stairs climb to a storey the plan does not have"},
    {"stairs too steep", {{"#########", "#P.>>...#", "#E.p....#", "#########"}, {"#########", "#..::...#", "#.......#", "#########"}},
     "t.json: storey 1, row 2, column 4: stairs of 2 cells are too steep; a storey needs 3"},
    {"no player", {{"#####", "#.Ep#", "#####"}}, "t.json: the plan has no player start"},
    {"two enemies", {{"######", "#PEpE#", "######"}}, "t.json: storey 1, row 2, column 5: a second enemy start"},
    {"no patrol point", {{"#####", "#PE.#", "#####"}}, "t.json: the enemy needs at least one patrol point"},
    {"home not a rectangle", {{"#######", "#PEp..#", "###D###", ",,,,,,,", ",HHH,,,", ",HH,,,,"}},
     "t.json: storey 1, row 5, column 2: the home area must be a filled rectangle"},
};

class PlanErrors : public ::testing::TestWithParam<BadPlan> {};

TEST_P(PlanErrors, NameFileStoreyRowAndColumn) {
    const BadPlan& bad = GetParam();
    try {
        LevelBuilder::BuildScene(TestPlan(bad.storeys), TestKit(), "t.json");
        FAIL() << "plan accepted: " << bad.what;
    } catch (const qm::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlanErrors, ::testing::ValuesIn(badPlans), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(PlanErrors, NamesGoOnDoorsAndEmptyFloorOnly) {
    nlohmann::json plan = TestPlan({{"######", "#PEp.#", "######"}});
    plan["names"] = {{"Wall", {1, 1, 2}}};
    EXPECT_THROW(
        {
            try {
                LevelBuilder::BuildScene(plan, TestKit(), "t.json");
            } catch (const qm::SceneError& e) {
                EXPECT_STREQ(e.what(), "t.json: storey 1, row 1, column 2: the name \"Wall\" must be on a door, a window or empty floor");
                throw;
            }
        },
        qm::SceneError);
    plan["names"] = {{"OnThePlayer", {1, 2, 2}}};
    EXPECT_THROW(LevelBuilder::BuildScene(plan, TestKit(), "t.json"), qm::SceneError);
    // A door in an east-west wall swings north or south, never along its wall.
    plan = TestPlan({{"######", "#PEp.#", "##D###", "#....#", "######"}});
    plan["names"] = {{"Door", {1, 3, 3, "east"}}};
    try {
        LevelBuilder::BuildScene(plan, TestKit(), "t.json");
        ADD_FAILURE() << "a door opening along its wall was accepted";
    } catch (const qm::SceneError& e) {
        EXPECT_STREQ(e.what(), "t.json: storey 1, row 3, column 3: \"Door\" can only open to a side of its wall: north or south");
    }
}

TEST(PlanErrors, KitWithoutAPartIsNamed) {
    nlohmann::json kit = TestKit();
    kit["parts"].erase("bed");
    try {
        LevelBuilder::BuildScene(TestPlan({{"######", "#PEpb#", "######"}}), kit, "t.json");
        FAIL() << "missing part accepted";
    } catch (const qm::SceneError& e) {
        EXPECT_STREQ(e.what(), "t.json: the level kit has no part \"bed\"");
    }
}

}  // namespace
