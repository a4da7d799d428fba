/*
 * Loads the shipped prefabs for the glass pane, the floor volume and the minimap, and checks that
 * their parts are wired so that the scripts work. Place puts a prefab into the fixture's world;
 * the tests add the items or named objects the scripts react to, let time pass, and read the
 * outcome from the components or from the static floors of MinimapCameraScript. Those floors are
 * shared between tests, so TearDown puts them back to 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "game/world/BreakGlassScript.h"
#include "game/world/CurFloorScript.h"
#include "game/world/MinimapCameraScript.h"
#include "tests/game/world/WorldTestScene.h"

namespace qm {
namespace {

// The shipped prefabs, placed as a scene places them, doing their job.
class WorldPrefabTest : public test::WorldFixture {
protected:
    // A failed load is reported with EXPECT because the ASSERT macros need a function returning
    // void; the caller gets null instead. The quaternion takes w first, so 1, 0, 0, 0 means no
    // rotation.
    GameObject* Place(const std::string& prefab, const glm::vec3& pos) {
        auto p = Assets::Load<Prefab>(prefab);
        EXPECT_TRUE(p);
        return p ? p->Instantiate(pos, glm::quat(1, 0, 0, 0)) : nullptr;
    }
    void TearDown() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
    }
};

TEST_F(WorldPrefabTest, GlassPaneBreaksUnderAThrownItemWithAnAudibleSound) {
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* pane = Place("prefabs/glass_pane.json", {0, 1.2f, 0});
    ASSERT_NE(pane, nullptr);
    auto* glass = pane->GetComponent<BreakGlassScript>();
    ASSERT_NE(glass, nullptr);
    ASSERT_TRUE(glass->breakClip);
    EXPECT_GT(glass->breakClip->length(), 0.5f);
    float peak = 0.0f;
    // The largest absolute sample shows that the clip is not close to silence, which its length
    // alone would not tell.
    for (float s : glass->breakClip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    Frames(1);
    ASSERT_EQ(pane->transform().childCount(), 2);
    EXPECT_EQ(glass->intactGlass->name, "IntactGlass");
    EXPECT_FALSE(glass->brokenGlass->activeSelf());

    settings->SetFloat("Volume", 1.0f);
    Rigidbody* item = MakeItem({0, 1.3f, -3});
    // At 9 units a second the item covers the 3 units to the pane in a third of a second. In that
    // time it rises 0.5 and, with gravity near 9.8, falls about 0.54, so it arrives close to its
    // starting height of 1.3.
    item->SetVelocity({0, 1.5f, 9});
    Seconds(1.0);
    EXPECT_TRUE(glass->isBroken);
    EXPECT_FALSE(glass->intactGlass->activeSelf());
    EXPECT_TRUE(glass->brokenGlass->activeSelf());
    ASSERT_TRUE(glass->breakSource);
    EXPECT_TRUE(glass->breakSource->isPlaying());
}

TEST_F(WorldPrefabTest, TriggerWrapsASolidPaneThickly) {
    // The item meets the trigger before the glass: a throw whose path ends at the pane breaks it.
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* pane = Place("prefabs/glass_pane.json", {0, 1.2f, 0});
    auto* trigger = pane->GetComponent<BoxCollider>();
    auto* solid = pane->transform().GetChild(0)->gameObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(trigger && solid);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FALSE(solid->isTrigger);
    // The scale turns the solid box's own size into its thickness in the world: a size of 1 at z
    // scale 0.05 would ask for a trigger deeper than 0.2.
    EXPECT_GT(trigger->size.z, solid->size.z * solid->transform().lossyScale().z * 4);
}

TEST_F(WorldPrefabTest, FloorVolumeRecordsTheStoreySetOnIt) {
    GameObject* volume = Place("prefabs/floor_volume.json", {0, 1.5f, 0});
    ASSERT_NE(volume, nullptr);
    volume->transform().SetLocalScale({6, 3, 6});
    volume->GetComponent<CurFloorScript>()->floorNumber = 2;
    Rigidbody* enemy = MakeItem({-5, 1.5f, 0}, false, "Enemy", "Enemy");
    enemy->SetIsKinematic(true);
    // Carries the enemy from x -5 to -1.1 in steps of 0.1, one frame each, so that it enters the
    // volume on the way instead of starting inside it.
    for (int i = 0; i < 40; ++i) {
        enemy->transform().SetPosition({-5.0f + i * 0.1f, 1.5f, 0});
        Frames(1);
    }
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 2);
}

TEST_F(WorldPrefabTest, MinimapFollowsThePlayerAndMarksTheEnemysStorey) {
    // Player and arrow exist before the first frame, since the minimap script looks both up by
    // name when it starts.
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({3, 1, 4});
    GameObject* arrow = GameObject::Create("EnemyArrow");
    arrow->transform().SetPosition({-5, 34, 2});
    GameObject* root = Place("prefabs/minimap.json", {0, 0, 0});
    ASSERT_NE(root, nullptr);
    Transform* camObj = root->transform().Find("MinimapCamera");
    ASSERT_NE(camObj, nullptr);
    auto* cam = camObj->gameObject().GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    ASSERT_TRUE(cam->targetTexture);
    // Looks straight down with north up, and never draws roofs.
    EXPECT_NEAR(glm::dot(camObj->forward(), glm::vec3(0, -1, 0)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(camObj->up(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    // A layer's number is its bit in the mask, so a zero result means that the camera leaves the
    // layer out.
    EXPECT_EQ(cam->cullingMask & (1u << Layers::NameToLayer("Roof")), 0u);
    EXPECT_NE(cam->cullingMask & (1u << Layers::NameToLayer("Minimap")), 0u);

    MinimapCameraScript::playerFloor = 1;
    MinimapCameraScript::enemyFloor = 2;
    Frames(2);
    auto* script = camObj->gameObject().GetComponent<MinimapCameraScript>();
    EXPECT_EQ(script->enemyArrow.get(), arrow);
    // The default height of 110 is added to the player's y of 1.
    EXPECT_EQ(camObj->position(), glm::vec3(3, 111, 4));
    ASSERT_TRUE(script->enemyAboveMarker && script->enemyBelowMarker);
    EXPECT_TRUE(script->enemyAboveMarker->activeSelf());
    EXPECT_FALSE(script->enemyBelowMarker->activeSelf());
    EXPECT_EQ(script->enemyAboveMarker->transform().position(), arrow->transform().position());
    // Markers are not children of the moving camera: walking on leaves them on the arrow.
    player->transform().SetPosition({9, 1, -4});
    Frames(1);
    EXPECT_EQ(script->enemyAboveMarker->transform().position(), arrow->transform().position());
    EXPECT_EQ(script->enemyAboveMarker->layer, Layers::NameToLayer("Minimap"));
}

}  // namespace
}  // namespace qm
