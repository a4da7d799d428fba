// Mistakes in a plan stop the load with one message that says where in the text they are.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneError.h"
#include "game/world/LevelBuilder.h"
#include "game/world/LevelKit.h"
#include "tests/game/levels/PlanTestKit.h"

namespace {

// One row of the first table: a drawing with one mistake in it and the complaint expected for it.
// Storeys, rows and columns in the messages count from 1, with row 1 the first string and column 1
// its first character.
struct BadPlan {
    // Used for the failure text and, with every character that is not a letter or digit turned
    // into '_', for the test name. GoogleTest refuses two equal names in one suite, so two rows
    // must not differ in punctuation alone.
    const char* what;
    std::vector<std::vector<std::string>> storeys;
    const char* message;
};

// A ground floor with a flight in row 2, columns 4 to 7. The rows that use it go wrong in the
// storey above, or by having none. It must stay defined before badPlans, which copies it during
// initialisation: objects in one source file are initialised in order of definition.
const std::vector<std::string> groundWithStairs = {
    "#########",
    "#P.>>>>.#",
    "#E.p....#",
    "#########",
};

// The column in a message can be checked by counting. In the corner case the '#' at row 1, column
// 5 and the '#' at row 2, column 6 touch diagonally, while the two cells between them hold '.', so
// no wall joins them. In "stairs under a floor" the upper row "#..:.::.#" has '.' at column 5,
// above the second stair cell.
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

// The empty fixture only carries the row type for TEST_P. Its tests run as suite
// "Table/PlanErrors", so the plain TEST(PlanErrors, ...) cases below, which do not use this class,
// form a separate suite and do not clash with it.
class PlanErrors : public ::testing::TestWithParam<BadPlan> {};

// Passes only if the build throws a SceneError holding the row's message. An exception of another
// type is not caught here, and GoogleTest reports it as a failure.
TEST_P(PlanErrors, NameFileStoreyRowAndColumn) {
    const BadPlan& bad = GetParam();
    try {
        // The kit is the intact one, so the plan is the only thing that can be at fault.
        LevelBuilder::BuildScene(TestPlan(bad.storeys), TestKit(), "t.json");
        FAIL() << "plan accepted: " << bad.what;
    } catch (const qm::SceneError& e) {
        // The message may stand anywhere in the error text. The test of the second table is
        // stricter and wants it at the start.
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlanErrors, ::testing::ValuesIn(badPlans), [](const auto& info) {
    std::string name = info.param.what;
    // GoogleTest allows only letters, digits and '_' in parameter names, so "door opening onto a
    // wall" becomes "door_opening_onto_a_wall". The cast matters because isalnum is undefined for
    // a negative char.
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(PlanErrors, NamesGoOnDoorsAndEmptyFloorOnly) {
    nlohmann::json plan = TestPlan({{"######", "#PEp.#", "######"}});
    // The JSON library reads a list of pairs that start with a string as an object, so this
    // becomes {"Wall": [1, 1, 2]}: storey 1, row 1, column 2, a cell of the top wall.
    plan["names"] = {{"Wall", {1, 1, 2}}};
    // The inner try checks the text and the outer macro checks the type. Without the rethrow
    // EXPECT_THROW would see no exception and fail.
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
    // Row 2, column 2 is the 'P', so this floor cell is taken. The assignment replaces the whole
    // map, so the wall name from above cannot be what causes the throw.
    plan["names"] = {{"OnThePlayer", {1, 2, 2}}};
    EXPECT_THROW(LevelBuilder::BuildScene(plan, TestKit(), "t.json"), qm::SceneError);
    // A door in an east-west wall swings north or south, never along its wall.
    plan = TestPlan({{"######", "#PEp.#", "##D###", "#....#", "######"}});
    // The fourth entry is the side the door opens to. The 'D' in "##D###" has wall to its west and
    // east, so "east" would lie along the wall.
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
        // The 'b' is what makes the builder ask for the erased part.
        LevelBuilder::BuildScene(TestPlan({{"######", "#PEpb#", "######"}}), kit, "t.json");
        FAIL() << "missing part accepted";
    } catch (const qm::SceneError& e) {
        // The kit lacks it, so the kit is named, not the plan that asked for the part.
        EXPECT_STREQ(e.what(), "levels/kit.json: the level kit has no part \"bed\"");
    }
}

// Values out of range, of the wrong type or far too large, in the plan or in the kit: each is
// refused before any arithmetic or allocation with one message naming the file at fault.
struct BadLevelFile {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing. Whatever they
    // need from outside, such as smallHouse, has to live at namespace scope.
    void (*change)(nlohmann::json& plan, nlohmann::json& kit);
    // Compared with the start of the error text, which is where the file name stands. It may stop
    // early, as the "override" row does, and leave the rest of the wording free.
    const char* message;
};

const std::vector<std::string> smallHouse = {"######", "#PEp.#", "######"};

// Most rows spoil one value in a valid plan or kit. Where the same mistake is made in both files,
// as with "cellSize", the expected limits are equal and only the file named differs.
const BadLevelFile badLevelFiles[] = {
    {"a thousand by a thousand cells",
     [](nlohmann::json& plan, nlohmann::json&) {
         // This plan has no player start either, so the row also shows that the size is checked
         // before the contents.
         plan = TestPlan({std::vector<std::string>(1000, std::string(1000, '.'))});
     },
     "t.json: storey 1 is 1000 rows by 1000 columns; a plan has at most 64 of each"},
    {"nine storeys",
     [](nlohmann::json& plan, nlohmann::json&) {
         // Nine copies also mean nine player starts, but the storey count has to be the complaint.
         plan = TestPlan(std::vector<std::vector<std::string>>(9, smallHouse));
     },
     "t.json: a plan has at most 8 storeys, this one 9"},
    {"lowest storey at the int limit",
     [](nlohmann::json& plan, nlohmann::json&) { plan["lowestStorey"] = INT32_MAX; },
     "t.json: \"lowestStorey\" must be an integer from -8 to 8"},
    {"lowest storey beyond int", [](nlohmann::json& plan, nlohmann::json&) { plan["lowestStorey"] = 1e30; },
     "t.json: \"lowestStorey\" must be an integer from -8 to 8"},
    {"level number beyond int", [](nlohmann::json& plan, nlohmann::json&) { plan["level"] = 99999999999LL; },
     "t.json: a level plan needs its \"level\" number, from 0 to 999"},
    {"name at the lowest int",
     [](nlohmann::json& plan, nlohmann::json&) {
         // Turning this storey number into an index by subtracting 1 would overflow an int, so the
         // range has to be checked first.
         plan["names"] = {{"X", {INT32_MIN, 1, 1}}};
     },
     "t.json: the name \"X\" needs [storey, row, column]"},
    {"name at the highest unsigned",
     [](nlohmann::json& plan, nlohmann::json&) {
         // The JSON library keeps this as an unsigned 64-bit number. Narrowed to a signed int it
         // would commonly turn into -1, so the check has to look at the full value.
         plan["names"] = {{"X", {1, UINT64_MAX, 1}}};
     },
     "t.json: the name \"X\" needs [storey, row, column]"},
    {"names not a map", [](nlohmann::json& plan, nlohmann::json&) { plan["names"] = 5; },
     "t.json: \"names\" must map names to [storey, row, column]"},
    {"facing of 1e30 degrees", [](nlohmann::json& plan, nlohmann::json&) { plan["playerFacing"] = 1e30; },
     "t.json: \"playerFacing\" in degrees must be from -360 to 360"},
    {"kit cell of 1e30 m", [](nlohmann::json&, nlohmann::json& kit) { kit["house"]["cellSize"] = 1e30; },
     "levels/kit.json: house size \"cellSize\" must be from 0.5 to 3 m"},
    {"plan's own cell of 1e30 m",
     [](nlohmann::json& plan, nlohmann::json&) {
         plan["house"] = {{"cellSize", 1e30}};
     },
     "t.json: house size \"cellSize\" must be from 0.5 to 3 m"},
    {"kit cell size as text", [](nlohmann::json&, nlohmann::json& kit) { kit["house"]["cellSize"] = "big"; },
     "levels/kit.json: house size \"cellSize\" must be a number"},
    {"kit offset of texts",
     [](nlohmann::json&, nlohmann::json& kit) {
         // The list has the right length, so counting the entries is not enough to refuse it;
         // their types must be checked too.
         kit["parts"]["bed"]["offset"] = {"a", 0, 0};
     },
     "levels/kit.json: part \"bed\": \"offset\" must be [x, y, z]"},
    {"plan's part with a huge yaw",
     [](nlohmann::json& plan, nlohmann::json&) {
         plan["parts"] = {{"bed", {{"yaw", 1e30}}}};
     },
     "t.json: part \"bed\": \"yaw\" must be degrees"},
    {"kit door hinge not a position",
     [](nlohmann::json&, nlohmann::json& kit) {
         kit["parts"]["door"]["override"]["Hinge"]["position"] = "left";
     },
     "levels/kit.json: part \"door\": \"override\""},
    {"kit shared list of numbers",
     [](nlohmann::json&, nlohmann::json& kit) {
         // This is a list, as "shared" should be, but its entries are numbers and not names.
         kit["shared"] = {1, 2};
     },
     "levels/kit.json: \"shared\" must be a list of part names"},
    {"kit not an object", [](nlohmann::json&, nlohmann::json& kit) { kit = nlohmann::json::array(); },
     "levels/kit.json: a level kit must be an object"},
};

class LevelFileErrors : public ::testing::TestWithParam<BadLevelFile> {};

TEST_P(LevelFileErrors, NameTheFileAtFault) {
    // The plan holds a bed and a door, so the kit parts that the rows spoil are really in use.
    // Left unchanged, plan and kit must build, or a row could pass for the wrong reason.
    nlohmann::json plan = TestPlan({{"######", "#PEpb#", "##D###", "#....#", "######"}});
    nlohmann::json kit = TestKit();
    // Each test builds its own plan and kit, so a change never reaches the next row.
    GetParam().change(plan, kit);
    try {
        LevelBuilder::BuildScene(plan, kit, "t.json");
        FAIL() << "accepted: " << GetParam().what;
    } catch (const qm::SceneError& e) {
        // rfind with position 0 can only match at the very start, so a result of 0 means the text
        // begins with the message.
        EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFileErrors, ::testing::ValuesIn(badLevelFiles), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The path comes from the plan, so the plan is the file named. "levels/../../x.json" starts inside
// the folder, but its first ".." only returns to the assets folder and the second one leaves it.
TEST(PlanErrors, TheKitStaysInsideTheAssetsFolder) {
    for (const char* path : {"../../../../etc/passwd", "/etc/passwd", "levels/../../x.json", ""}) {
        SCOPED_TRACE(path);
        nlohmann::json plan = TestPlan({smallHouse});
        plan["kit"] = path;
        try {
            // The macro has to expand to a string literal, because it is joined to "/assets" by
            // writing the two side by side.
            LevelKit::LoadFor(plan, QUILLMOOR_SOURCE_DIR "/assets", "t.json");
            // ADD_FAILURE lets the loop go on to the remaining paths, where FAIL would end the
            // test.
            ADD_FAILURE() << "kit path accepted";
        } catch (const qm::SceneError& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("t.json: \"kit\" must be a path inside the assets folder", 0), 0u)
                << e.what();
        }
    }
    nlohmann::json plan = TestPlan({smallHouse});
    // This path stays inside the assets folder and so passes the check above. It fails only when
    // it is to be read, and the error then names the path itself and not the plan.
    plan["kit"] = "levels";  // a folder
    try {
        LevelKit::LoadFor(plan, QUILLMOOR_SOURCE_DIR "/assets", "t.json");
        ADD_FAILURE() << "a folder was read as the kit";
    } catch (const qm::SceneError& e) {
        EXPECT_STREQ(e.what(), "levels: is a folder, not a file");
    }
}

}  // namespace
