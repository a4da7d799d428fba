/*
 * Loads each prefab JSON through the real scene loader into an in-memory world and checks the
 * objects that come out against what the game code relies on: names, tags, layers, child order and
 * component links. Place wraps a prefab in a one-object scene, activates it and hands back its
 * root, which the tests then walk by child index or path. Values laid down by the prefab are read
 * straight away, while links between components are read after a frame has run. The level canvas
 * is built together with a player in one scene, because its buttons refer to that player.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "game/player/HidingCam.h"
#include "game/world/DoorContrScript.h"
#include "game/world/EnemyOpenDoor.h"
#include "game/world/LockControl.h"
#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

using nlohmann::json;

// Prefabs placed in a scene built in memory, as a level places them.
class PrefabTest : public ::testing::Test {
protected:
    // Everything here has to be in place before the first Place call: the loader needs the asset
    // root to find prefab files, and objects are activated into a runtime that already has its
    // physics, animation and audio systems. The silent backend lets audio components exist without
    // a sound device.
    void SetUp() override {
        RegisterGameVocabulary();
        Assets::SetRoot(QUILLMOOR_SOURCE_DIR "/assets");
        world.runtime().AddSystem(std::make_unique<PhysicsWorld>());
        world.runtime().AddSystem(std::make_unique<AnimSystem>());
        world.runtime().AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
    }
    // Builds a scene holding a single entry and returns the first object built, taken as the
    // prefab's root. An empty id leaves the key out altogether, so the loader sees {"prefab":
    // "prefabs/key.json"} and not an entry with a blank id.
    GameObject* Place(const std::string& prefab, const std::string& id = "") {
        json entry = {{"prefab", prefab}};
        if (!id.empty()) entry["id"] = id;
        // The braces around entry make a one-element JSON array: entry is an object, not a pair
        // starting with a string, so nlohmann does not fold it into a key and value.
        auto objects = SceneLoader::BuildSceneJson({{"objects", {entry}}}, "test");
        world.runtime().ActivateObjects(objects);
        return objects.front();
    }
    // GoogleTest makes a new fixture for each test, so nothing placed in one test reaches the
    // next. Objects placed in one loop do share this world.
    TestWorld world;
};

// Two files may share a name: the closet must come out as "Bed", since both are hiding places to
// the player.
struct VolumeCase {
    const char* prefab;
    const char* name;  // the name the player's trigger handling recognises
};

TEST_F(PrefabTest, PickUpsAndVolumesCarryTheirTriggerNames) {
    const VolumeCase cases[] = {
        {"prefabs/key.json", "Key"},
        {"prefabs/food.json", "Food"},
        {"prefabs/loot.json", "Loot"},
        {"prefabs/item_for_disactivate.json", "ItemForDisactivate"},
        {"prefabs/activate_zone.json", "ActivateObj"},
        {"prefabs/deactivate_zone.json", "DisActivateObj"},
        {"prefabs/home.json", "Home"},
        {"prefabs/bed.json", "Bed"},
        {"prefabs/closet.json", "Bed"},
    };
    for (const VolumeCase& c : cases) {
        // Names the prefab in a failure message, as the checks below are the same lines for each
        // case.
        SCOPED_TRACE(c.prefab);
        GameObject* o = Place(c.prefab);
        EXPECT_EQ(o->name, c.name);
        Collider* volume = o->GetComponent<Collider>();
        // ASSERT leaves the test at once, so the volume is not read through a null pointer, but
        // the remaining prefabs then go unchecked.
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        // Out of the way of the screen-centre rays.
        EXPECT_EQ(o->layer, Layers::IgnoreRaycast);
    }
}

// Unlike the volumes above, these need a solid collider and a rigidbody, as they are carried and
// thrown. The "Pick" tag is part of what the prefab has to supply.
TEST_F(PrefabTest, LooseThingsArePickableBodies) {
    for (const char* prefab : {"prefabs/pick_item.json", "prefabs/item_for_activate.json"}) {
        SCOPED_TRACE(prefab);
        GameObject* o = Place(prefab);
        EXPECT_EQ(o->tag, "Pick");
        EXPECT_NE(o->GetComponent<Rigidbody>(), nullptr);
        ASSERT_NE(o->GetComponent<Collider>(), nullptr);
        EXPECT_FALSE(o->GetComponent<Collider>()->isTrigger);
    }
    // Only this prefab has a fixed name to keep: TargetingTest shows that picking up an item so
    // named can light the item icon.
    EXPECT_EQ(Place("prefabs/item_for_activate.json")->name, "ItemForActivate");
}

// The position of the camera among the children matters: it must be child 0. Putting another child
// before it in the prefab would break the hiding place even with every component present.
TEST_F(PrefabTest, HidingPlacesLookThroughTheirFirstChild) {
    for (const char* prefab : {"prefabs/bed.json", "prefabs/closet.json"}) {
        SCOPED_TRACE(prefab);
        GameObject* o = Place(prefab);
        HidingCam* place = o->GetComponent<HidingCam>();
        ASSERT_NE(place, nullptr);
        GameObject* first = &o->transform().GetChild(0)->gameObject();
        Camera* camera = first->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_GT(camera->depth, 0.0f);  // drawn over the player's view
        // The link to the camera and its switched-off state are checked only once a frame has run;
        // the checks above read the prefab as it was built.
        world.Frames(1);
        EXPECT_EQ(place->hideCamera.get(), first);
        EXPECT_FALSE(first->activeSelf());
    }
}

// The root is the trigger volume for enemies, while the part the player aims at sits two levels
// down at "Hinge/Door". Renaming either child breaks the path used here.
TEST_F(PrefabTest, DoorLeafIsTheDoorTargetAndSwingsWithItsCollider) {
    GameObject* way = Place("prefabs/door.json");
    EXPECT_NE(way->GetComponent<EnemyOpenDoor>(), nullptr);
    ASSERT_TRUE(way->GetComponent<Collider>()->isTrigger);
    GameObject* leaf = &way->transform().Find("Hinge/Door")->gameObject();
    EXPECT_EQ(leaf->tag, "Door");
    EXPECT_EQ(leaf->layer, Layers::NameToLayer("DoorMainLayer"));
    ASSERT_NE(leaf->GetComponent<Animator>(), nullptr);
    DoorContrScript* door = leaf->GetComponent<DoorContrScript>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->isUnlocked);
    world.Frames(1);
    EXPECT_EQ(way->GetComponent<EnemyOpenDoor>()->door.get(), door);
    // The collider's centre is local to the leaf, so it is carried into world space before
    // comparing. Following this point shows that the collider swings too; a point on the turning
    // axis would stay put even with the door open.
    const glm::vec3 shut = leaf->transform().TransformPoint(leaf->GetComponent<Collider>()->center);
    door->OpenDoor();
    // One second is the time allowed for the whole swing, here and on closing. A longer animation
    // would leave the leaf short of the shut position, which is checked to within 0.001.
    world.Seconds(1.0);
    const glm::vec3 open = leaf->transform().TransformPoint(leaf->GetComponent<Collider>()->center);
    EXPECT_GT(glm::distance(shut, open), 0.5f);
    door->CloseDoor();
    world.Seconds(1.0);
    EXPECT_NEAR(glm::distance(leaf->transform().TransformPoint(leaf->GetComponent<Collider>()->center), shut),
                0.0f, 1e-3f);
}

// The lock hangs below the leaf, so it moves with the door, and being kinematic it is not pulled
// off by gravity. Its LockControl must end up pointing at the door of that same leaf.
TEST_F(PrefabTest, LockedDoorCarriesAKinematicLockOnItsLeaf) {
    GameObject* way = Place("prefabs/locked_door.json");
    GameObject* leaf = &way->transform().Find("Hinge/Door")->gameObject();
    DoorContrScript* door = leaf->GetComponent<DoorContrScript>();
    EXPECT_FALSE(door->isUnlocked);
    GameObject* lock = &leaf->transform().Find("Lock")->gameObject();
    EXPECT_EQ(lock->tag, "Lock");
    EXPECT_EQ(lock->layer, Layers::NameToLayer("LockLayer"));
    ASSERT_NE(lock->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(lock->GetComponent<Rigidbody>()->isKinematic);
    world.Frames(1);
    EXPECT_EQ(lock->GetComponent<LockControl>()->door.get(), door);
}

TEST_F(PrefabTest, PlayerRigAsThePlayerExpectsIt) {
    GameObject* p = Place("prefabs/player.json", "player");
    EXPECT_EQ(p->tag, "Player");
    FirstPersonController* fpc = p->GetComponent<FirstPersonController>();
    ASSERT_NE(fpc, nullptr);
    EXPECT_NE(p->GetComponent<CharacterController>(), nullptr);
    EXPECT_NE(p->GetComponent<AudioSource>(), nullptr);
    // Child order is fixed here as well: the camera is the player's first child and the hand point
    // is the camera's only child.
    Transform* first = p->transform().GetChild(0);
    EXPECT_EQ(first->gameObject().tag, "MainCamera");
    EXPECT_NE(first->gameObject().GetComponent<Camera>(), nullptr);
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(fpc->handPoint.get(), first->GetChild(0));
    SoundContr* music = p->GetComponentInChildren<SoundContr>();
    ASSERT_NE(music, nullptr);
    EXPECT_NE(&music->gameObject(), p);  // its own source, apart from the footsteps'
    EXPECT_NE(music->musicSource.get(), p->GetComponent<AudioSource>());
    EXPECT_TRUE(music->musicClip && music->catchClip);
    EXPECT_GE(fpc->m_FootstepSounds.size(), 2u);
    for (const auto& clip : fpc->m_FootstepSounds) EXPECT_GT(clip->length(), 0.05f);
    // The clip itself is tested before its length, so an unassigned sound fails the check and is
    // not dereferenced.
    for (const auto* clip : {&fpc->m_JumpSound, &fpc->m_LandSound, &fpc->throwSound, &fpc->caughtSound,
                             &fpc->eatSound, &fpc->unlockSound, &fpc->doorSound})
        EXPECT_TRUE(*clip && (*clip)->length() > 0.05f);
}

// Every member of the interface record is laid out, the windows hidden until opened.
TEST_F(PrefabTest, LevelCanvasAssignsEveryInterfaceMember) {
    // Added before the scene is activated, and only in this test. It stores into the test world's
    // own data directory.
    world.runtime().AddSystem(std::make_unique<SettingsStore>(world.dataDir()));
    // Its buttons call the player: the two stand side by side in a level.
    auto objects =
        SceneLoader::BuildSceneJson({{"objects",
                                      {{{"prefab", "prefabs/player.json"}, {"id", "player"}},
                                       {{"prefab", "prefabs/level_canvas.json"}, {"id", "canvas"}}}}},
                                    "test");
    world.runtime().ActivateObjects(objects);
    // The player comes first in the list of built objects, so the canvas is looked up by name.
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name, "Canvas");
    UIController* ui = canvas->GetComponent<UIController>();
    ASSERT_NE(ui, nullptr);
    // Each reference is reduced to a flag beside its name, so one run reports every unassigned
    // member by name and does not stop at the first.
    const std::vector<std::pair<const char*, bool>> members = {
        {"sensitivitySlider", bool(ui->sensitivitySlider)},
        {"volumeSlider", bool(ui->volumeSlider)},
        {"musicVolumeSlider", bool(ui->musicVolumeSlider)},
        {"staminaSlider", bool(ui->staminaSlider)},
        {"staminaBar", bool(ui->staminaBar)},
        {"throwPowerSlider", bool(ui->throwPowerSlider)},
        {"spawnPoint", bool(ui->spawnPoint)},
        {"optionsWindow", bool(ui->optionsWindow)},
        {"tasksWindow", bool(ui->tasksWindow)},
        {"helpWindow", bool(ui->helpWindow)},
        {"introMessage", bool(ui->introMessage)},
        {"hudGroup1", bool(ui->hudGroup1)},
        {"hudGroup2", bool(ui->hudGroup2)},
        {"hudGroup3", bool(ui->hudGroup3)},
        {"gameOverWindow", bool(ui->gameOverWindow)},
        {"winWindow", bool(ui->winWindow)},
        {"itemIcon", bool(ui->itemIcon)},
        {"eatButton", bool(ui->eatButton)},
        {"keyIcon", bool(ui->keyIcon)},
        {"lockButton", bool(ui->lockButton)},
        {"hideButton", bool(ui->hideButton)},
        {"unhideButton", bool(ui->unhideButton)},
        {"doorButton", bool(ui->doorButton)},
        {"pickButton", bool(ui->pickButton)},
        {"dropButton", bool(ui->dropButton)},
        {"activateButton", bool(ui->activateButton)},
        {"deactivateButton", bool(ui->deactivateButton)},
        {"hudGroup4", bool(ui->hudGroup4)},
        {"hudGroup5", bool(ui->hudGroup5)},
        {"hudGroup6", bool(ui->hudGroup6)},
        {"hudGroup7", bool(ui->hudGroup7)},
        {"foodCountText", bool(ui->foodCountText)},
    };
    for (auto& [name, assigned] : members) EXPECT_TRUE(assigned) << name;
    // These members refer to objects that must carry a Button. The pick button is not among them
    // because that member refers to the Button component itself.
    for (const Ref<GameObject>* b : {&ui->doorButton, &ui->lockButton, &ui->eatButton, &ui->hideButton,
                                     &ui->unhideButton, &ui->activateButton, &ui->deactivateButton})
        EXPECT_NE((*b)->GetComponent<Button>(), nullptr) << (*b)->name;
    for (const Ref<GameObject>* w :
         {&ui->optionsWindow, &ui->helpWindow, &ui->tasksWindow, &ui->winWindow, &ui->gameOverWindow})
        EXPECT_FALSE((*w)->activeSelf()) << (*w)->name;
    // The look controls stay with the player in a hiding place.
    EXPECT_TRUE(ui->hudGroup5->transform().Find("TouchLook/SwipeArea"));
    EXPECT_TRUE(ui->hudGroup5->transform().Find("TouchLook/LookJoystick"));
}

}  // namespace
}  // namespace qm::test
