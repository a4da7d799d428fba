// Markers become kit parts with the level's values filled in; the result loads as a scene.

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "game/world/LevelBuilder.h"
#include "tests/game/levels/PlanTestKit.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

// Shows what a part's placeholders became once loaded.
class PartProbe : public qm::Component {
public:
    int level = 0;
    glm::vec3 size{0.0f};
    qm::Ref<qm::GameObject> target;
    std::vector<qm::Ref<qm::GameObject>> points;
};
QM_COMPONENT(PartProbe, r.Field("level", &PartProbe::level), r.Field("size", &PartProbe::size),
             r.Field("target", &PartProbe::target), r.Field("points", &PartProbe::points))

namespace {

// Two storeys: a hall with the player, the enemy, stairs, a bed, a key and an organ to stop;
// above, a landing with a locked door and a second patrol point.
json TwoStoreyPlan() {
    return TestPlan({{"############",
                      "#b.k#......#",
                      "#...D..xx..#",
                      "#P.E#.p....#",
                      "#...#.>>>>.#",
                      "############"},
                     {"############",
                      "#...#......#",
                      "#...L...p..#",
                      "#...#......#",
                      "#...#.::::.#",
                      "############"}});
}

std::vector<const json*> Named(const json& scene, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : scene["objects"])
        if (o.value("name", "") == name) out.push_back(&o);
    return out;
}

TEST(LevelBuilder, EveryMarkerBecomesItsPart) {
    json scene = LevelBuilder::BuildScene(TwoStoreyPlan(), TestKit(), "t.json");
    const std::pair<const char*, size_t> expected[] = {
        {"Player", 1}, {"Enemy", 1}, {"PatrolPoint", 2}, {"Door", 1}, {"LockedDoor", 1}, {"Bed", 1}, {"Key", 1},
        {"DisActivateObj", 1}, {"Organ", 1}, {"FloorVolume", 2}, {"Canvas", 1}, {"SceneLook", 1}, {"House", 1},
        {"Lantern", 0}, {"Home", 0},
    };
    for (auto [name, count] : expected) EXPECT_EQ(Named(scene, name).size(), count) << name;
}

TEST(LevelBuilder, PlaceholdersCarryTheLevelsValues) {
    json scene = LevelBuilder::BuildScene(TwoStoreyPlan(), TestKit(), "t.json");
    const json& probe = (*Named(scene, "Player")[0])["components"][0];
    EXPECT_EQ(probe["level"], 3);
    EXPECT_EQ(probe["points"], json({"#patrol1", "#patrol2"}));
    EXPECT_EQ(probe["target"], "#deactivationObject");
    // A level without the thing a placeholder names leaves the field out.
    json plain = LevelBuilder::BuildScene(TestPlan({{"######", "#PEp.#", "######"}}), TestKit(), "t.json");
    EXPECT_FALSE((*Named(plain, "Player")[0])["components"][0].contains("target"));
}

TEST(LevelBuilder, PartsStandOnTheirCellsTurnedByTheirWalls) {
    json scene = LevelBuilder::BuildScene(TwoStoreyPlan(), TestKit(), "t.json");
    HouseDims d;
    // The bed at row 2, column 2 backs onto the north wall: it faces south and its offset
    // (0.3 m backwards) moves it towards that wall.
    const json& bed = *Named(scene, "Bed")[0];
    EXPECT_EQ(bed["rotation"], json({0, 180, 0}));
    EXPECT_NEAR(bed["position"][0].get<float>(), 1.5f * d.cell, 1e-3f);
    EXPECT_NEAR(bed["position"][2].get<float>(), (6 - 1.5f) * d.cell + 0.3f, 1e-3f);
    // The player's offset lifts it, the upper patrol point stands on the upper floor.
    EXPECT_NEAR((*Named(scene, "Player")[0])["position"][1].get<float>(), 1.0f, 1e-4f);
    EXPECT_NEAR((*Named(scene, "PatrolPoint")[1])["position"][1].get<float>(), d.storeyHeight, 1e-4f);
    // The enemy's first patrol point is the one nearest to it, wherever it is in the text.
    json nearFirst = LevelBuilder::BuildScene(TestPlan({{"##########", "#pP....Ep#", "##########"}}), TestKit(), "t.json");
    EXPECT_NEAR((*Named(nearFirst, "PatrolPoint")[0])["position"][0].get<float>(), 8.5f * d.cell, 1e-3f);
    // Doors turn with their wall line: the ground door sits in a north-south wall.
    EXPECT_EQ((*Named(scene, "Door")[0])["rotation"], json({0, 90, 0}));
    EXPECT_EQ((*Named(scene, "LockedDoor")[0])["rotation"], json({0, 90, 0}));
}

TEST(LevelBuilder, AreasBecomeOneVolumeSizedToThem) {
    json plan = TestPlan({{"#######", "#PEp..#", "###D###", ",,,,,,,", ",HHH,,,", ",HHH,,,"}});
    json scene = LevelBuilder::BuildScene(plan, TestKit(), "t.json");
    auto homes = Named(scene, "Home");
    ASSERT_EQ(homes.size(), 1u);
    HouseDims d;
    const json& box = (*homes[0])["components"][0];
    EXPECT_NEAR(box["size"][0].get<float>(), 3 * d.cell, 1e-4f);
    EXPECT_NEAR(box["size"][2].get<float>(), 2 * d.cell, 1e-4f);
    EXPECT_NEAR(box["center"][1].get<float>(), d.wallTop() * 0.5f, 1e-4f);
    EXPECT_NEAR((*homes[0])["position"][0].get<float>(), 2.5f * d.cell, 1e-3f);
    EXPECT_NEAR((*homes[0])["position"][2].get<float>(), 1.0f * d.cell, 1e-3f);
}

TEST(LevelBuilder, FloorVolumesNumberTheStoreysFromTheGround) {
    json plan = TwoStoreyPlan();
    plan["lowestStorey"] = -1;  // the ground plan becomes a cellar
    json scene = LevelBuilder::BuildScene(plan, TestKit(), "t.json");
    auto volumes = Named(scene, "FloorVolume");
    ASSERT_EQ(volumes.size(), 2u);
    HouseDims d;
    for (size_t i = 0; i < volumes.size(); ++i) {
        const json& probe = (*volumes[i])["components"][0];
        EXPECT_EQ(probe["level"], static_cast<int>(i));  // cellar 0, ground 1
        EXPECT_NEAR((*volumes[i])["position"][1].get<float>(), (static_cast<int>(i) - 1) * d.storeyHeight, 1e-4f);
        EXPECT_NEAR(probe["size"][0].get<float>(), 12 * d.cell, 1e-4f);
        EXPECT_LT(probe["size"][1].get<float>(), d.storeyHeight);
    }
}

TEST(LevelBuilder, NamedCellsNameTheirDoorOrBecomeWaypoints) {
    json plan = TwoStoreyPlan();
    plan["names"] = {{"HallDoor", {1, 3, 5}}, {"Landing", {2, 5, 11}}, {"UpperDoor", {2, 3, 5, "west"}}};
    json scene = LevelBuilder::BuildScene(plan, TestKit(), "t.json");
    EXPECT_EQ(Named(scene, "Door").size(), 0u);
    ASSERT_EQ(Named(scene, "HallDoor").size(), 1u);
    EXPECT_EQ((*Named(scene, "HallDoor")[0])["rotation"], json({0, 90, 0}));  // opens east by default
    EXPECT_EQ((*Named(scene, "HallDoor")[0])["override"]["Hinge/Leaf"]["name"], "HallDoorLeaf");
    EXPECT_EQ((*Named(scene, "UpperDoor")[0])["rotation"], json({0, 270, 0}));
    ASSERT_EQ(Named(scene, "Landing").size(), 1u);
    HouseDims d;
    EXPECT_NEAR((*Named(scene, "Landing")[0])["position"][1].get<float>(), d.storeyHeight, 1e-4f);
}

// An open leaf lies flat on the wall beside the doorway; a wall turning a corner there makes the
// door hang on its other jamb (turned round), or, for a door with a lock, open only part way.
TEST(LevelBuilder, DoorsSwingFlatAgainstTheWallWhereTheCornerIsFree) {
    struct Case {
        const char* what;
        std::vector<std::string> plan;
        const char* door;
        float yaw, angle, hingeZ;
    };
    const float face = HouseDims().wallThickness * 0.5f;
    const std::vector<Case> cases = {
        {"free corner", {"#####", "#P.E#", "##D##", "#p..#", "#####"}, "Door", 0, -180, face},
        {"corner taken on the hinge side", {"#####", "##.E#", "##D##", "#P.p#", "#####"}, "Door", 180, 180, -face},
        {"both corners taken", {"#####", "##.##", "##D##", "#PEp#", "#####"}, "Door", 0, -100, face},
        {"locked, corner taken", {"#####", "##.E#", "##L##", "#Pkp#", "#####"}, "LockedDoor", 0, -100, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json scene = LevelBuilder::BuildScene(TestPlan({c.plan}), TestKit(), "t.json");
        ASSERT_EQ(Named(scene, c.door).size(), 1u);
        const json& door = *Named(scene, c.door)[0];
        EXPECT_NEAR(door.contains("rotation") ? door["rotation"][1].get<float>() : 0.0f, c.yaw, 1e-3f);
        EXPECT_EQ(door["override"]["Hinge"]["DoorSwingDriver"]["openAngle"].get<float>(), c.angle);
        EXPECT_NEAR(door["override"]["Hinge"]["position"][2].get<float>(), c.hingeZ, 1e-4f);
        EXPECT_NEAR(door["override"]["Hinge"]["position"][0].get<float>(), -0.6f, 1e-4f);
    }
}

TEST(LevelBuilder, PartVariantsVaryWithTheCell) {
    json kit = TestKit();
    kit["parts"]["throwable"] = json::array({{{"name", "Cup"}}, {{"name", "Book"}}, {{"name", "Jar"}}});
    json scene = LevelBuilder::BuildScene(TestPlan({{"########", "#PEpooo#", "########"}}), kit, "t.json");
    EXPECT_EQ(Named(scene, "Cup").size() + Named(scene, "Book").size() + Named(scene, "Jar").size(), 3u);
    EXPECT_EQ(Named(scene, "Cup").size(), 1u);  // three neighbouring cells, three different variants
}

TEST(LevelBuilder, PlanOverridesKitPartsAndAddsObjects) {
    json plan = TwoStoreyPlan();
    plan["parts"] = {{"bed", {{"name", "Cot"}}}};
    plan["objects"] = json::array({{{"name", "Extra"}, {"components", {{{"type", "PartProbe"}, {"target", "$player"}}}}}});
    json scene = LevelBuilder::BuildScene(plan, TestKit(), "t.json");
    EXPECT_EQ(Named(scene, "Cot").size(), 1u);
    EXPECT_EQ((*Named(scene, "Extra")[0])["components"][0]["target"], "#player");
}

TEST(LevelBuilder, LoadsThroughTheSceneLoaderWithReferencesResolved) {
    qm::test::TestWorld world;
    qm::test::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/levels");
    std::ofstream(assets.path() + "/levels/kit.json") << TestKit().dump();
    std::ofstream(assets.path() + "/levels/t.json") << TwoStoreyPlan().dump();
    std::ofstream(assets.path() + "/levels/plain.json") << R"({"objects": [{"name": "Plain"}]})";
    qm::Assets::SetRoot(assets.path());
    RegisterLevelBuilder();
    auto plain = qm::SceneLoader::BuildScene(assets.path(), "levels/plain.json");
    ASSERT_EQ(plain.size(), 1u);  // scene files pass unchanged
    EXPECT_EQ(plain[0]->name, "Plain");
    auto objs = qm::SceneLoader::BuildScene(assets.path(), "levels/t.json");
    world.runtime().ActivateObjects(objs);
    qm::GameObject* player = qm::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    auto* probe = player->GetComponent<PartProbe>();
    ASSERT_EQ(probe->points.size(), 2u);
    EXPECT_EQ(probe->points[1]->name, "PatrolPoint");
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->name, "Organ");
    qm::SceneLoader::SetPreprocessor(nullptr);
    qm::Assets::SetRoot(QUILLMOOR_SOURCE_DIR "/assets");
}

}  // namespace
