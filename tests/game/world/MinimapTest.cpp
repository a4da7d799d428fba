/*
 * Checks MinimapCameraScript against a small scene built by hand: which marker shows, where it
 * sits and where the camera hovers. SetUp builds the scene; a test then changes the static floors
 * or moves an object and runs a frame before it looks at the result. The first frame performs the
 * lookup by name and hides the markers, so the marker tests run one before they change the floors.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "game/world/MinimapCameraScript.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// Player, enemy arrow, the two markers and the minimap camera, as a level lays them out.
class MinimapTest : public ::testing::Test {
protected:
    // The floors are static and outlive a test, so they are set to 1 here and again in TearDown.
    // The script is not handed the player or the arrow; it finds them by the names given here.
    void SetUp() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
        player = GameObject::Create("Player");
        player->transform().SetPosition({4, 1, -2});
        arrow = GameObject::Create("EnemyArrow");
        arrow->transform().SetPosition({10, 50, 7});
        above = GameObject::Create("Above");
        below = GameObject::Create("Below");
        camera = GameObject::Create("MinimapCamera");
        minimap = camera->AddComponent<MinimapCameraScript>();
        minimap->enemyAboveMarker = above;
        minimap->enemyBelowMarker = below;
    }
    void TearDown() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
    }
    test::TestWorld world;
    GameObject *player, *arrow, *above, *below, *camera;
    MinimapCameraScript* minimap;
};

TEST_F(MinimapTest, StartFindsPlayerAndArrowByNameAndHidesMarkers) {
    minimap->enemyArrow = above;  // whatever the scene set is replaced
    world.Frames(1);
    EXPECT_EQ(minimap->playerTransform.get(), &player->transform());
    EXPECT_EQ(minimap->enemyArrow.get(), arrow);
    EXPECT_FALSE(above->activeSelf());
    EXPECT_FALSE(below->activeSelf());
}

struct FloorCase {
    int playerFloor;
    int enemyFloor;
    bool aboveShown;
    bool belowShown;
};
void PrintTo(const FloorCase& c, std::ostream* os) {
    *os << "player " << c.playerFloor << ", enemy " << c.enemyFloor;
}

class MinimapMarkerTest : public MinimapTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(MinimapMarkerTest, MarkerForTheEnemysStoreySitsOnItsArrow) {
    const FloorCase& c = GetParam();
    // Both floors are still 1 in this frame, so the lookup is done and the markers are hidden
    // before the case's floors are set.
    world.Frames(1);
    MinimapCameraScript::playerFloor = c.playerFloor;
    MinimapCameraScript::enemyFloor = c.enemyFloor;
    world.Frames(1);
    EXPECT_EQ(above->activeSelf(), c.aboveShown);
    EXPECT_EQ(below->activeSelf(), c.belowShown);
    // Floors 1 and 2 pick above, 2 and 1 pick below; on equal floors this is null and the position
    // check is skipped.
    GameObject* shown = c.aboveShown ? above : (c.belowShown ? below : nullptr);
    if (shown) {
        EXPECT_EQ(shown->transform().position(), arrow->transform().position());
    }
}

// Floors 1 and 3 show that a gap of two storeys still counts as above, and 3 and 2 that neither
// floor has to be 1.
INSTANTIATE_TEST_SUITE_P(Storeys, MinimapMarkerTest,
                         ::testing::Values(FloorCase{1, 2, true, false}, FloorCase{2, 1, false, true},
                                           FloorCase{1, 1, false, false}, FloorCase{2, 2, false, false},
                                           FloorCase{1, 3, true, false}, FloorCase{3, 2, false, true}));

TEST_F(MinimapTest, MarkerFollowsArrowAndHidesWhenStoreysMeet) {
    world.Frames(1);
    MinimapCameraScript::enemyFloor = 2;
    world.Frames(1);
    arrow->transform().SetPosition({-3, 50, 1});
    world.Frames(1);
    EXPECT_EQ(above->transform().position(), glm::vec3(-3, 50, 1));
    MinimapCameraScript::playerFloor = 2;
    world.Frames(1);
    EXPECT_FALSE(above->activeSelf());
    EXPECT_FALSE(below->activeSelf());
}

TEST_F(MinimapTest, CameraHoversCameraHeightAbovePlayerKeepingItsRotation) {
    glm::quat down = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    camera->transform().SetRotation(down);
    minimap->cameraHeight = 40.0f;
    world.Frames(1);
    player->transform().SetPosition({-6, 4.5f, 12});
    world.Frames(1);
    // The player's x and z are taken over and the height is added to its y: 4.5 + 40 = 44.5.
    EXPECT_EQ(camera->transform().position(), glm::vec3(-6, 44.5f, 12));
    glm::quat r = camera->transform().rotation();
    EXPECT_NEAR(glm::dot(r, down), 1.0f, 1e-5f);
}

TEST_F(MinimapTest, DefaultHeightIs110) {
    world.Frames(2);
    // SetUp puts the player at y 1, so 1 + 110 gives 111.
    EXPECT_FLOAT_EQ(camera->transform().position().y, 111.0f);
}

}  // namespace
}  // namespace qm
