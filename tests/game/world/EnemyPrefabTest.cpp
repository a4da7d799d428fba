/*
 * Loads the enemy and player prefabs from their asset files and checks that they work with the
 * real navigation and animation systems. One test looks at the parts the enemy's control code
 * relies on, the other lets the enemy patrol and reads the movement of its Figure child. The
 * fixture bakes the floor before a prefab is placed, so an agent finds a mesh to walk on.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "game/world/EnemyControl.h"
#include "tests/game/world/WorldTestScene.h"

namespace qm {
namespace {

// The shipped enemy and player prefabs on a plain floor.
class EnemyPrefabTest : public test::WorldFixture {
protected:
    // The ground must exist before Build, since the mesh is made from it. The static folder keeps
    // baked data for later tests in the same program. EXPECT is used because ASSERT returns from
    // the function, which a constructor does not allow.
    EnemyPrefabTest() {
        nav = &world.runtime().AddSystem(std::make_unique<NavSystem>());
        world.runtime().AddSystem(std::make_unique<AnimSystem>());
        static test::TempDir cache;
        nav->cacheFolders = {cache.path()};
        nav->storeFolder = cache.path();
        MakeBox("Ground", {0, -0.25f, 0}, {60, 0.5f, 60});
        EXPECT_TRUE(nav->Build()) << nav->lastBuild().error;
    }
    GameObject* Place(const std::string& prefab, const glm::vec3& pos, float yaw = 0.0f) {
        auto p = Assets::Load<Prefab>(prefab);
        return p->Instantiate(pos, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    }
    NavSystem* nav = nullptr;
};

TEST_F(EnemyPrefabTest, CarriesWhatTheEnemyNeeds) {
    GameObject* e = Place("prefabs/enemy.json", {0, 0, 0});
    EXPECT_EQ(e->tag, "Enemy");
    auto* control = e->GetComponent<EnemyControl>();
    ASSERT_NE(control, nullptr);
    Frames(1);
    EXPECT_TRUE(control->navAgent && control->anim && control->footstepSource);
    ASSERT_TRUE(control->footstepClip);
    EXPECT_GT(control->footstepClip->length(), 0.2f);
    ASSERT_TRUE(control->catchObject);
    EXPECT_FALSE(control->catchObject->activeSelf());
    EXPECT_FLOAT_EQ(control->catchDistance, 3.05f);
    bool trigger = false, solid = false;
    // The conditional picks one of the two flags to set for each collider, so both end up true
    // only if the prefab has at least one trigger and one solid collider.
    for (Collider* c : e->GetComponents<Collider>()) (c->isTrigger ? trigger : solid) = true;
    EXPECT_TRUE(trigger) << "the stun test's volume";
    EXPECT_TRUE(solid) << "door and floor volumes see a body";
    GameObject* arrow = GameObject::Find("EnemyArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->transform().IsChildOf(&e->transform()));
    EXPECT_EQ(arrow->layer, Layers::NameToLayer("Minimap"));
}

TEST_F(EnemyPrefabTest, FigureBobsWhileWalkingAndSwaysWhileDizzy) {
    GameObject* e = Place("prefabs/enemy.json", {0, 0, 0});
    auto* control = e->GetComponent<EnemyControl>();
    GameObject* point = GameObject::Create("Point");
    point->transform().SetPosition({0, 0, 20});
    control->patrolPoints.emplace_back(point);
    GameObject* p = Place("prefabs/player.json", {0, 1, -25});  // behind it: never noticed
    (void)p;
    Transform* figure = e->transform().Find("Figure");
    ASSERT_NE(figure, nullptr);
    Frames(30);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // The local position leaves out the walk of the enemy itself, so the spread between lowest
        // and highest comes from the figure's own motion.
        float y = figure->localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest - lowest, 0.02f) << "walk bob";
    // 120 frames are 2 s, almost 4 units at the patrol speed of 2, so passing 2 proves that the
    // bob was measured on a walking enemy.
    EXPECT_GT(e->transform().position().z, 2.0f);

    // Set on the animator directly, with no stun involved, so the test measures just the
    // animation's answer to the flag.
    e->GetComponent<Animator>()->SetBool("Dizzy", true);
    float maxTilt = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        glm::vec3 up = figure->localRotation() * glm::vec3(0, 1, 0);
        // The y part of the turned up vector is the cosine of the tilt: 0.99 means about 8.1
        // degrees. The clamp stops rounding just above 1 from making acos return NaN.
        maxTilt = std::max(maxTilt, glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(maxTilt, 8.0f) << "dizzy sway";
}

}  // namespace
}  // namespace qm
