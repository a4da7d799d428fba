/*
 * Checks how trigger volumes turn the entry of a tagged body into the storey numbers playerFloor
 * and enemyFloor. Both are static members of MinimapCameraScript, so they outlive a test as well
 * as a level, and the fixture sets them to 1 around each test. Bodies get into the volumes in
 * three ways: a Walker driven by physics steps, a kinematic body placed by hand, and objects from
 * levels loaded out of JSON files. Leaving a volume keeps the number; entering another one
 * replaces it.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/world/CurFloorScript.h"
#include "game/world/MinimapCameraScript.h"
#include "tests/game/world/WorldTestScene.h"

namespace qm {
namespace {

// Walks its character mover at a constant velocity every physics step.
class Walker : public Component {
public:
    glm::vec3 velocity{0.0f};
    void FixedUpdate() override {
        // Move takes a distance, so the velocity is multiplied by the time of the step. On an
        // object without a character mover this does nothing.
        if (auto* cc = GetComponent<CharacterController>()) cc->Move(velocity * Time::deltaTime());
    }
};

class FloorTrackingTest : public test::WorldFixture {
protected:
    void SetUp() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
    }
    // Resets again after the test, so that tests of other fixtures in the same program do not
    // inherit a storey from here.
    void TearDown() override {
        MinimapCameraScript::playerFloor = 1;
        MinimapCameraScript::enemyFloor = 1;
    }
    // The box is 3 high and centred on pos, so a height of 1.5 makes it reach from the floor at 0
    // up to 3. Across it extends 2 units to each side.
    GameObject* MakeVolume(const glm::vec3& pos, int floor) {
        GameObject* v = MakeBox("Floor" + std::to_string(floor), pos, {4, 3, 4}, true);
        v->AddComponent<CurFloorScript>()->floorNumber = floor;
        return v;
    }
    // The tag also serves as the object's name. The walker stands still until the test gives it a
    // velocity.
    Walker* MakeWalker(const std::string& tag, const glm::vec3& pos) {
        GameObject* o = GameObject::Create(tag);
        o->tag = tag;
        o->transform().SetPosition(pos);
        auto* cc = o->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.8f;
        cc->Refresh();
        return o->AddComponent<Walker>();
    }
};

// The storeys expected after the visit. Both start at 1, so a 1 here means that the visitor left
// that number alone.
struct Visit {
    const char* tag;
    int playerFloor;
    int enemyFloor;
};
void PrintTo(const Visit& v, std::ostream* os) {
    *os << v.tag;
}

class FloorVisit : public FloorTrackingTest, public ::testing::WithParamInterface<Visit> {};

TEST_P(FloorVisit, EnteringAVolumeRecordsItsStoreyForPlayerOrEnemy) {
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeVolume({4, 1.5f, 0}, 2);
    Walker* w = MakeWalker(GetParam().tag, {-2, 0.95f, 0});
    // From -2 at 4 units per second, 1.5 s lead to about x = 4, the middle of a volume that spans
    // 2 to 6. The check for x above 3 makes sure that the walker got inside before the storeys are
    // compared.
    w->velocity = {4, 0, 0};
    Seconds(1.5);
    ASSERT_GT(w->transform().position().x, 3.0f);
    EXPECT_EQ(MinimapCameraScript::playerFloor, GetParam().playerFloor);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, GetParam().enemyFloor);
}

INSTANTIATE_TEST_SUITE_P(Visitors, FloorVisit,
                         ::testing::Values(Visit{"Player", 2, 1}, Visit{"Enemy", 1, 2},
                                           Visit{"Untagged", 1, 1}));

TEST_F(FloorTrackingTest, EnemyAsAKinematicBodyIsRecognisedToo) {
    MakeVolume({0, 1.5f, 0}, 3);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->tag = "Enemy";
    enemy->transform().SetPosition({-6, 1, 0});
    enemy->AddComponent<CapsuleCollider>();
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.1 per frame from -6 to -0.1, so the body crosses the volume's edge at x = -2 in
        // small steps as a walking enemy would, instead of appearing in the middle.
        enemy->transform().SetPosition({-6.0f + i * 0.1f, 1, 0});
        Frames(1);
    }
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 3);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 1);
}

// A tall body part way up the stairs reaches into the storey above with its head; the storey is
// where its feet are, so climbing part way and coming back leaves it on the lower storey, and only
// a climb all the way counts (for the player's 1.85 m and the enemy's 2.15 m alike).
struct Climber {
    const char* tag;
    float height;
};
void PrintTo(const Climber& c, std::ostream* os) {
    *os << c.tag;
}

class StairClimb : public FloorTrackingTest, public ::testing::WithParamInterface<Climber> {};

TEST_P(StairClimb, TheStoreyFollowsTheFeetNotTheHead) {
    // Two storeys as the houses have them: ground 0 to 3 m, upper floor at 3.2 m.
    MakeBox("Ground", {0, 1.45f, 0}, {8, 3.1f, 8}, true)->AddComponent<CurFloorScript>()->floorNumber = 1;
    // The lower volume spans -0.1 to 3.0 and this one 3.2 to 6.2. With the feet at 1.6 the
    // player's head is at 3.45 and the enemy's at 3.75, so both bodies touch the two volumes at
    // once.
    MakeBox("Upper", {0, 4.7f, 0}, {8, 3.0f, 8}, true)->AddComponent<CurFloorScript>()->floorNumber = 2;
    GameObject* body = GameObject::Create(GetParam().tag);
    body->tag = GetParam().tag;
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = GetParam().height;
    // Raising the centre by half the height puts the object's position at its feet, so standAt can
    // take the height of the feet directly.
    capsule->center = {0, GetParam().height * 0.5f, 0};
    capsule->Refresh();
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // A reference, so the later checks read the current value and not a copy. The tag is made a
    // std::string because comparing two const char pointers would compare addresses.
    int& storey = std::string(GetParam().tag) == "Player" ? MinimapCameraScript::playerFloor
                                                           : MinimapCameraScript::enemyFloor;
    // Puts the body at the height in one jump, then runs three frames so that the volumes can
    // react before the storey is read.
    auto standAt = [&](float feet) {
        body->transform().SetPosition({0, feet, 0});
        Frames(3);
    };
    standAt(0.05f);
    ASSERT_EQ(storey, 1);
    standAt(1.6f);  // half way up: the head is well inside the upper volume
    EXPECT_EQ(storey, 1);
    standAt(0.05f);
    EXPECT_EQ(storey, 1);
    standAt(3.25f);  // on the upper floor
    // The feet at 3.25 are above the lower volume's top of 3.0, so the body has left that volume
    // and the next step down enters it anew.
    EXPECT_EQ(storey, 2);
    standAt(1.6f);  // half way down again: the feet are back in the lower storey's volume
    // The head still reaches into the upper volume here, so this storey must come from the feet
    // and not from leaving the volume above.
    EXPECT_EQ(storey, 1);
}

INSTANTIATE_TEST_SUITE_P(Bodies, StairClimb, ::testing::Values(Climber{"Player", 1.85f}, Climber{"Enemy", 2.15f}));

TEST_F(FloorTrackingTest, LeavingKeepsTheLastStoreyUntilAnotherIsEntered) {
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeVolume({0, 1.5f, 0}, 2);
    MakeVolume({8, 1.5f, 0}, 1);  // a gap of 4 units between the two volumes
    Walker* w = MakeWalker("Player", {0, 0.95f, 0});
    Frames(3);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 2);
    w->velocity = {4, 0, 0};
    while (w->transform().position().x < 4.0f) Frames(1);  // out into the gap
    // The gap runs from x = 2 to 6. Five more frames at 4 units per second add about 0.33, so with
    // its radius of 0.3 the walker still touches neither volume.
    Frames(5);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 2);
    while (w->transform().position().x < 7.0f) Frames(1);
    // At x = 7 the walker is a full unit past the second volume's edge at 6.
    Frames(2);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 1);
}

TEST_F(FloorTrackingTest, LevelLoadKeepsTheFloorsOfThePreviousLevel) {
    // Must live as long as the test, since both level files are read from this folder.
    test::TempDir dir;
    // Level A: the player stands in storey 2, the enemy in storey 3. Level B: nobody in a volume.
    auto volume = [](const char* name, glm::vec3 p, int floor) {
        return nlohmann::json{{"name", name},
                              {"position", {p.x, p.y, p.z}},
                              {"components",
                               {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 3, 4}}},
                                {{"type", "CurFloorScript"}, {"floorNumber", floor}}}}};
    };
    // The name is used as the tag too, which is how the volumes tell the player from the enemy.
    auto mover = [](const char* name, glm::vec3 p) {
        return nlohmann::json{
            {"name", name},
            {"tag", name},
            {"position", {p.x, p.y, p.z}},
            {"components", {{{"type", "CharacterController"}, {"radius", 0.3}, {"height", 1.8}}}}};
    };
    nlohmann::json a = {{"objects",
                         {volume("Upstairs", {0, 1.5f, 0}, 2), volume("Attic", {10, 1.5f, 0}, 3),
                          mover("Player", {0, 1, 0}), mover("Enemy", {10, 1, 0})}}};
    nlohmann::json b = {
        {"objects",
         {volume("Ground", {0, 1.5f, 0}, 1), mover("Player", {8, 1, 0}), mover("Enemy", {-8, 1, 0})}}};
    // The temporary stream is destroyed at the end of the statement, which closes the file, so it
    // is complete before the scene manager reads it.
    std::ofstream(dir.path() + "/A.json") << a.dump();
    std::ofstream(dir.path() + "/B.json") << b.dump();
    SceneManager& scenes = world.runtime().scenes();
    scenes.SetBuildList({{"A", "A.json"}, {"B", "B.json"}}, dir.path());

    ASSERT_TRUE(scenes.LoadNow("A")) << scenes.lastError();
    Frames(3);
    ASSERT_EQ(MinimapCameraScript::playerFloor, 2);
    ASSERT_EQ(MinimapCameraScript::enemyFloor, 3);

    // The 30 frames give the load time to finish. In level B the bodies stand at x = 8 and -8
    // while the volume spans -2 to 2, so nothing there overwrites the old storeys.
    SceneManager::LoadScene("B");
    Frames(30);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 2);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 3);

    // Looked up after the load, so that it is level B's player and not a pointer kept from level
    // A.
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    // From 8 at -6 units per second, 1.5 s lead to about x = -1, inside the volume. The enemy
    // stays where it is, so its 3 from level A must remain.
    player->AddComponent<Walker>()->velocity = {-6, 0, 0};
    Seconds(1.5);
    EXPECT_EQ(MinimapCameraScript::playerFloor, 1);
    EXPECT_EQ(MinimapCameraScript::enemyFloor, 3);
}

}  // namespace
}  // namespace qm
