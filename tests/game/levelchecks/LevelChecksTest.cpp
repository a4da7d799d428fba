#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameVocabulary.h"
#include "game/core/NavigationSetup.h"
#include "game/player/FirstPersonController.h"
#include "game/world/EnemyControl.h"
#include "game/world/LevelBuilder.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// Every level of the build list, loaded as the game loads it: the scene builds without error,
// its navigation mesh comes from the shipped cache (scripts/bake-navcache.sh) and not from a bake
// at load, the player stands on the mesh, and the named volumes and items of its goal exist.
struct LevelGoal {
    int level;
    std::vector<std::string> needed;  // objects found by name
};

const LevelGoal kGoals[] = {
    {1, {"Key"}},
    {2, {"ItemForDisactivate", "DisActivateObj"}},
    {3, {"ItemForDisactivate", "DisActivateObj"}},
    {4, {"ItemForDisactivate", "ActivateObj"}},
    {5, {"Key"}},
    {6, {"Loot", "Home"}},
    {7, {"Loot", "Home", "ItemForDisactivate", "DisActivateObj"}},
    {8, {"Loot", "Home"}},
    {9, {"Loot", "Home"}},
    {10, {"ItemForActivate", "ActivateObj"}},
    {11, {"ItemForActivate", "ActivateObj"}},
    {12, {"Key"}},
    {13, {"ItemForDisactivate", "DisActivateObj"}},
    {14, {"Loot", "Home"}},
    {15, {"ItemForDisactivate", "DisActivateObj"}},
};

void PrintTo(const LevelGoal& goal, std::ostream* os) {
    *os << "level " << goal.level;
}

class LevelChecks : public ::testing::TestWithParam<LevelGoal> {};

TEST_P(LevelChecks, LoadsWithCachedMeshAndItsGoal) {
    const LevelGoal& goal = GetParam();
    test::TestWorld world;
    RegisterGameVocabulary();
    RegisterLevelBuilder();
    world.runtime().AddSystem(std::make_unique<PhysicsWorld>());
    NavSystem& nav = world.runtime().AddSystem(std::make_unique<NavSystem>());
    ConfigureNavigation(nav, QUILLMOOR_SOURCE_DIR "/assets", "");
    SceneManager& scenes = world.runtime().scenes();
    scenes.LoadBuildList(QUILLMOOR_SOURCE_DIR "/assets");
    const std::string name = std::to_string(goal.level);
    ASSERT_GE(scenes.BuildIndexOf(name), 0) << "level " << name << " is not in the build list";
    ASSERT_TRUE(scenes.LoadNow(name)) << scenes.lastError();
    EXPECT_TRUE(nav.hasMesh()) << nav.lastBuild().error;
    EXPECT_TRUE(nav.lastBuild().fromCache)
        << "level " << name
        << ": its navigation mesh is not in assets/navcache (run scripts/bake-navcache.sh)";
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<FirstPersonController>(), nullptr);
    glm::vec3 onMesh;
    EXPECT_TRUE(nav.SamplePosition(player->transform().position(), onMesh, 2.0f))
        << "the player starts off the mesh";
    EXPECT_NE(GameObject::FindWithTag("Enemy"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    for (const std::string& item : goal.needed) EXPECT_NE(GameObject::Find(item), nullptr) << item;
    // Each goal item the player must reach lies on the same connected mesh as the player.
    for (const std::string& item : goal.needed) {
        GameObject* o = GameObject::Find(item);
        if (!o) continue;
        glm::vec3 at;
        if (!nav.SamplePosition(o->transform().position(), at, 2.5f)) {
            ADD_FAILURE() << item << " is not near the mesh";
            continue;
        }
        EXPECT_TRUE(nav.IsConnected(onMesh, at)) << item << " cannot be walked to from the start";
    }
    // The house is one walk: every point of the enemy's round (they cover its storeys) and every
    // loose item the player may pick up, can be reached from the start.
    std::vector<GameObject*> reachable = GameObject::FindGameObjectsWithTag(vocab::TagPick);
    if (GameObject* enemy = GameObject::FindWithTag("Enemy"))
        if (auto* control = enemy->GetComponent<EnemyControl>())
            for (const Ref<GameObject>& point : control->patrolPoints)
                if (point) reachable.push_back(point.get());
    EXPECT_GT(reachable.size(), 3u);
    for (GameObject* o : reachable) {
        const glm::vec3 p = o->transform().position();
        glm::vec3 at;
        EXPECT_TRUE(nav.SamplePosition(p, at, 2.5f) && nav.IsConnected(onMesh, at))
            << "level " << name << ": " << o->name << " at " << p.x << ", " << p.y << ", " << p.z
            << " cannot be walked to from the start";
    }
    // A shut door hides what is behind it: sight lines through the doorway, straight or slanting
    // across it, right up to its jambs, meet the leaf or the wall.
    Physics::SyncTransforms();
    for (GameObject* leaf : GameObject::FindGameObjectsWithTag("Door")) {
        const Transform& way = *leaf->transform().parent()->parent();  // leaf, hinge, doorway
        const glm::vec3 along = way.rotation() * glm::vec3(1, 0, 0),
                        across = way.rotation() * glm::vec3(0, 0, 1);
        int open = 0;
        for (float x = -0.64f; x <= 0.641f; x += 0.04f)
            for (float height : {0.9f, 1.9f})
                for (float slant : {-1.0f, -0.3f, 0.0f, 0.3f, 1.0f}) {
                    // Aimed at the doorway's middle plane at x, from a metre before it.
                    const glm::vec3 dir = glm::normalize(across + along * slant);
                    const glm::vec3 from = way.position() + along * x + glm::vec3(0, height, 0) - dir * 1.0f;
                    RaycastHit hit;
                    if (!Physics::Raycast(from, dir, hit, 2.0f, Layers::DefaultRaycastLayers,
                                          QueryTriggerInteraction::Ignore))
                        ++open;
                }
        EXPECT_EQ(open, 0) << "level " << name << ": " << open << " sight lines pass the shut door at "
                           << way.position().x << ", " << way.position().z;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChecks, ::testing::ValuesIn(kGoals),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace qm
