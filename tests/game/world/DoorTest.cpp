/*
 * Checks how a door answers to direct calls, to bodies passing through its doorway and to its lock
 * being opened. The fixture builds a frame with a trigger volume, a leaf inside it and a lock on
 * the leaf, then runs one frame so that the scripts find one another. Walkers are placed before,
 * inside and beyond the volume to make it report entry and exit. Being open and being unlocked are
 * separate states, and several tests check that one changes without the other.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/DoorContrScript.h"
#include "game/world/EnemyOpenDoor.h"
#include "game/world/LockControl.h"
#include "tests/support/TestWorld.h"

namespace qm::test {
namespace {

// A doorway as the door prefab builds it: the enemy's volume, the hinged leaf inside it, and a
// lock hanging on the leaf.
class DoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.runtime().AddSystem(std::make_unique<PhysicsWorld>());
        frame = GameObject::Create("DoorFrame");
        frame->layer = Layers::IgnoreRaycast;
        auto* volume = frame->AddComponent<BoxCollider>();
        volume->size = {3, 2, 3};
        volume->isTrigger = true;
        volume->Refresh();
        enemyDoor = frame->AddComponent<EnemyOpenDoor>();
        leaf = GameObject::Create("Door", &frame->transform());
        leaf->tag = "Door";
        auto* box = leaf->AddComponent<BoxCollider>();
        box->size = {1, 2, 0.1f};
        box->Refresh();
        animator = leaf->AddComponent<Animator>();
        door = leaf->AddComponent<DoorContrScript>();
        // Starts locked, so that the tests can tell opening from unlocking.
        door->isUnlocked = false;
        lock = GameObject::Create("Lock", &leaf->transform());
        lock->tag = "Lock";
        lock->transform().SetLocalPosition({0.4f, 0, 0.1f});
        auto* lockBox = lock->AddComponent<BoxCollider>();
        lockBox->size = glm::vec3(0.15f);
        lockBox->Refresh();
        lockBody = lock->AddComponent<Rigidbody>();
        // Kinematic, so the lock hangs in place until OpenLock lets it fall.
        lockBody->SetIsKinematic(true);
        lockControl = lock->AddComponent<LockControl>();
        world.Frames(1);
    }
    // An enemy body walking through the doorway, or anything else tagged otherwise.
    GameObject* Walker(const std::string& tag) {
        GameObject* e = GameObject::Create("Walker");
        e->tag = tag;
        // Well outside the volume, which reaches only to z = -1.5. At y = 1 the body spans 0.1 to
        // 1.9 and overlaps the volume's top, at y = 1, once it is moved to z = 0.
        e->transform().SetPosition({0, 1, -6});
        auto* box = e->AddComponent<BoxCollider>();
        box->size = {0.6f, 1.8f, 0.6f};
        box->Refresh();
        e->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return e;
    }
    void MoveTo(GameObject* o, glm::vec3 p) {
        o->transform().SetPosition(p);
        // Frames must pass after the move for physics to notice the new overlap and call the
        // door's script.
        world.Frames(2);
    }

    TestWorld world;
    GameObject *frame = nullptr, *leaf = nullptr, *lock = nullptr;
    EnemyOpenDoor* enemyDoor = nullptr;
    Animator* animator = nullptr;
    DoorContrScript* door = nullptr;
    Rigidbody* lockBody = nullptr;
    LockControl* lockControl = nullptr;
};

TEST_F(DoorTest, StartTakesTheAnimatorTheDoorAndTheLockBody) {
    EXPECT_EQ(door->anim.get(), animator);
    EXPECT_EQ(lockControl->door.get(), door);
    EXPECT_EQ(lockControl->lockBody.get(), lockBody);
    EXPECT_EQ(enemyDoor->door.get(), door);
}

TEST_F(DoorTest, OpenAndCloseFollowTheLastCall) {
    struct Call {
        bool open;
    };
    // Each call is repeated because a toggle would pass single calls but go wrong on the second
    // one in a row.
    for (Call c : {Call{true}, Call{true}, Call{false}, Call{false}, Call{true}}) {
        if (c.open)
            door->OpenDoor();
        else
            door->CloseDoor();
        EXPECT_EQ(door->isOpen, c.open);
        EXPECT_EQ(animator->GetBool("OpenDoor"), c.open);
    }
    EXPECT_FALSE(door->isUnlocked);  // opening never unlocks
}

TEST_F(DoorTest, EnemyOpensEvenALockedDoorAndShutsItBehindItself) {
    GameObject* enemy = Walker("Enemy");
    world.Frames(2);
    MoveTo(enemy, {0, 1, 0});
    EXPECT_TRUE(door->isOpen);
    MoveTo(enemy, {0, 1, 6});
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(door->isUnlocked);
}

TEST_F(DoorTest, EnemyLeavingShutsADoorThePlayerOpened) {
    GameObject* enemy = Walker("Enemy");
    world.Frames(2);
    // Called directly in place of a player: the door keeps no record of who opened it that would
    // stop the enemy from shutting it.
    door->OpenDoor();
    MoveTo(enemy, {0, 1, 0});
    MoveTo(enemy, {0, 1, 6});
    EXPECT_FALSE(door->isOpen);
}

TEST_F(DoorTest, OthersWalkingThroughLeaveTheDoorAlone) {
    GameObject* other = Walker("Player");
    world.Frames(2);
    MoveTo(other, {0, 1, 0});
    EXPECT_FALSE(door->isOpen);
    // Opened by hand so that the exit is tested too: with a closed door, a wrong shut on leaving
    // would go unseen.
    door->OpenDoor();
    MoveTo(other, {0, 1, 6});
    EXPECT_TRUE(door->isOpen);
}

TEST_F(DoorTest, OpeningTheLockUnlocksDropsAndRemovesIt) {
    // Copied before OpenLock, since detaching from the leaf must keep the world position and the
    // fall is measured from here.
    glm::vec3 where = lock->transform().position();
    lockControl->OpenLock();
    EXPECT_TRUE(door->isUnlocked);
    EXPECT_EQ(lock->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(lock->transform().position(), where), 0.0f, 1e-5f);
    EXPECT_FALSE(lockBody->isKinematic);
    EXPECT_EQ(lock->tag, "Untagged");
    Ref<GameObject> watched = lock;
    world.Seconds(1.0);
    EXPECT_LT(lock->transform().position().y, where.y - 0.5f);  // falls free
    door->OpenDoor();                                           // the leaf no longer carries it
    // Together with the first second this makes 4.6 s after OpenLock with the lock still there;
    // 0.2 s more, at 4.8 s, it must be gone.
    world.Seconds(3.6);
    EXPECT_TRUE(watched);
    world.Seconds(0.2);
    EXPECT_FALSE(watched);
}

}  // namespace
}  // namespace qm::test
