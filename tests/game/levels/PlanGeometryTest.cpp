// The house shell as the physics world meets it: walls where the plan draws them, openings
// where doors and windows are, solid stairs, floors with wells above the stairs.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "game/world/LevelBuilder.h"
#include "tests/game/levels/PlanTestKit.h"
#include "tests/support/TestWorld.h"

namespace {

using qm::Physics;

std::vector<PlanBox> Boxes(const nlohmann::json& planJson, HouseDims dims = {}) {
    LevelPlan plan = LevelPlan::Parse(planJson, "t.json");
    return PlanGeometry(plan, dims).Build();
}

size_t CountOf(const std::vector<PlanBox>& boxes, Surface s) {
    return static_cast<size_t>(std::count_if(boxes.begin(), boxes.end(), [s](const PlanBox& b) { return b.surface == s; }));
}

// Loads a plan's scene into a fresh world with physics, for ray probes.
struct LoadedPlan {
    qm::test::TestWorld world;
    explicit LoadedPlan(const nlohmann::json& plan) {
        world.runtime().AddSystem(std::make_unique<qm::PhysicsWorld>());
        auto objs = qm::SceneLoader::BuildSceneJson(LevelBuilder::BuildScene(plan, TestKit(), "t.json"), "t.json");
        world.runtime().ActivateObjects(objs);
        world.Frames(1);
    }
    // Distance to the first static hit, or -1.
    static float Probe(glm::vec3 from, glm::vec3 dir, float length) {
        qm::RaycastHit hit;
        if (!Physics::Raycast(from, dir, hit, length, qm::Layers::DefaultRaycastLayers, qm::QueryTriggerInteraction::Ignore))
            return -1.0f;
        return hit.distance;
    }
};

TEST(PlanGeometry, ARoomsWallsMergeIntoOneBoxPerSide) {
    auto boxes = Boxes(TestPlan({{"#######", "#P....#", "#E....#", "#p....#", "#######"}}));
    EXPECT_EQ(CountOf(boxes, Surface::Wall), 4u);
    EXPECT_EQ(CountOf(boxes, Surface::Floor), 1u);
    EXPECT_EQ(CountOf(boxes, Surface::Ceiling), 1u);
    HouseDims d;
    for (const PlanBox& b : boxes) {
        if (b.surface != Surface::Wall) continue;
        float length = std::max(b.size.x, b.size.z), across = std::min(b.size.x, b.size.z);
        EXPECT_FLOAT_EQ(across, d.wallThickness);
        // Wall lines run from cell centre to cell centre, closed at the corners.
        EXPECT_NEAR(length, (b.size.x > b.size.z ? 6 : 4) * d.cell + d.wallThickness, 1e-4f);
        EXPECT_NEAR(b.size.y, d.wallTop(), 1e-5f);
    }
}

TEST(PlanGeometry, DoorLeavesAnOpeningOfDoorSizeUnderALintel) {
    LoadedPlan house(TestPlan({{"#######", "#P.#..#", "#E.D.p#", "#..#..#", "#######"}}));
    HouseDims d;
    // The door cell is row 3, column 4: centre x = 3.5 cells, z = (5 - 2.5) cells.
    const glm::vec3 door(3.5f * d.cell, 0.0f, 2.5f * d.cell);
    const glm::vec3 east(1, 0, 0);
    EXPECT_LT(house.Probe(door - east * 2.0f + glm::vec3(0, 1.0f, 0), east, 4.0f), 0.0f) << "walk through the door";
    EXPECT_GT(house.Probe(door - east * 2.0f + glm::vec3(0, 2.5f, 0), east, 4.0f), 0.0f) << "lintel above the door";
    const glm::vec3 north(0, 0, 1);
    // Across the opening: clear for doorWidth, wall at its edges.
    float toFrame = house.Probe(door + glm::vec3(0, 1.0f, 0), north, 2.0f);
    EXPECT_NEAR(toFrame, d.doorWidth * 0.5f, 0.01f);
    EXPECT_GT(house.Probe(door + glm::vec3(0, 1.0f, 1.0f * d.cell) - east * 2.0f, east, 4.0f), 0.0f) << "wall beside";
}

TEST(PlanGeometry, WindowIsWallBelowAndAboveAPaneHigh) {
    LoadedPlan house(TestPlan({{"#######", "#P.E.p#", "##=####", "#.....#", "#######"}}));
    HouseDims d;
    const glm::vec3 window(2.5f * d.cell, 0.0f, 2.5f * d.cell);
    const glm::vec3 south(0, 0, -1);
    auto across = [&](float y) { return house.Probe(window + glm::vec3(0, y, 1.0f), south, 2.0f); };
    EXPECT_GT(across(0.5f), 0.0f);
    EXPECT_LT(across((d.windowSill + d.windowTop) * 0.5f), 0.0f);  // the pane itself is a kit part
    EXPECT_GT(across(2.5f), 0.0f);
}

TEST(PlanGeometry, StairsClimbAStoreyInRisersTheMoverCanTake) {
    auto plan = TestPlan({{"#########", "#P.>>>>.#", "#E.p....#", "#########"},
                          {"#########", "#..::::.#", "#.......#", "#########"}});
    HouseDims d;
    auto boxes = Boxes(plan);
    std::vector<float> tops;
    for (const PlanBox& b : boxes)
        if (b.surface == Surface::Step) tops.push_back(b.centre.y + b.size.y * 0.5f);
    ASSERT_FALSE(tops.empty());
    std::sort(tops.begin(), tops.end());
    float prev = 0.0f;
    for (float t : tops) {
        EXPECT_LE(t - prev, d.maxRiser + 1e-4f);
        prev = t;
    }
    EXPECT_NEAR(tops.back(), d.storeyHeight, 1e-4f);

    LoadedPlan house(plan);
    const float rowZ = (4 - 1.5f) * d.cell;
    // From above the upper floor: the well over the flight shows the steps, rising eastwards.
    float last = -1.0f;
    for (int col = 3; col <= 6; ++col) {
        float drop = house.Probe({(col + 0.5f) * d.cell, 2.9f, rowZ}, {0, -1, 0}, 4.0f);
        ASSERT_GT(drop, 0.0f) << "column " << col;
        float height = 2.9f - drop;
        EXPECT_GT(height, last);
        EXPECT_LT(height, d.storeyHeight);
        last = height;
    }
    // Banisters keep a body on the flight off the rim of the floor above: just beside the
    // flight, a metre above the upper floor, there is rail.
    EXPECT_GT(house.Probe({5.5f * d.cell, d.storeyHeight + 0.5f, rowZ + 0.8f * d.cell}, {0, 0, -1}, 1.0f), 0.0f);
    // Past the top step the upper floor carries on at its own level.
    EXPECT_NEAR(3.5f - house.Probe({7.5f * d.cell, 3.5f, rowZ}, {0, -1, 0}, 4.0f), d.storeyHeight, 1e-3f);
}

TEST(PlanGeometry, YardHasGroundButNoRoof) {
    LoadedPlan house(TestPlan({{"#######", "#P.E.p#", "###D###", ",,,,,,,", ",,HH,,,"}}));
    HouseDims d;
    const glm::vec3 yard(1.5f * d.cell, 0.5f, 0.5f * d.cell);
    EXPECT_NEAR(house.Probe(yard, {0, -1, 0}, 2.0f), 0.5f, 1e-3f);
    EXPECT_LT(house.Probe(yard, {0, 1, 0}, 20.0f), 0.0f);
    EXPECT_GT(house.Probe(yard + glm::vec3(0, 0, 3.0f * d.cell), {0, 1, 0}, 20.0f), 0.0f) << "the house has a roof";
}

}  // namespace
