#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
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
    // The engine library is linked as a plain archive: naming the renderer pulls in its
    // component registration, which the prefabs' looks need.
    WorldPrefabTest() { (void)MeshRenderer::all(); }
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
    for (float s : glass->breakClip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    Frames(1);
    ASSERT_EQ(pane->transform().childCount(), 2);
    EXPECT_EQ(glass->intactGlass->name, "IntactGlass");
    EXPECT_FALSE(glass->brokenGlass->activeSelf());

    settings->SetFloat("Volume", 1.0f);
    Rigidbody* item = MakeItem({0, 1.3f, -3});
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
    EXPECT_GT(trigger->size.z, solid->size.z * solid->transform().lossyScale().z * 4);
}

TEST_F(WorldPrefabTest, FloorVolumeRecordsTheStoreySetOnIt) {
    GameObject* volume = Place("prefabs/floor_volume.json", {0, 1.5f, 0});
    ASSERT_NE(volume, nullptr);
    volume->transform().SetLocalScale({6, 3, 6});
    volume->GetComponent<CurFloorScript>()->floorNumber = 2;
    Rigidbody* enemy = MakeItem({-5, 1.5f, 0}, false, "Enemy", "Enemy");
    enemy->SetIsKinematic(true);
    for (int i = 0; i < 40; ++i) {
        enemy->transform().SetPosition({-5.0f + i * 0.1f, 1.5f, 0});
        Frames(1);
    }
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 2);
}

}  // namespace
}  // namespace qm
