/*
 * Aims the player's view at objects and checks which button is offered, which target is remembered
 * and what a click or release then does. Look turns the view and runs one frame, in which the
 * player controller refreshes its targets, buttons and click listeners; the tests then read the
 * controller and the interface. Listeners outlive a frame, so their counts are checked repeatedly:
 * a second binding would run an action twice per click. Later tests follow a picked-up item
 * through carrying, charging and throwing, some of them calling the controller directly to skip
 * the aiming.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/world/DoorContrScript.h"
#include "game/world/LockControl.h"
#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

// The player at the origin facing +Z, a cup on a shelf ahead, a wall to the right, and two doors
// to the left: an unlocked one and a locked one with its lock.
class TargetingTest : public ::testing::Test {
protected:
    // Everything is placed relative to the eye, so a level view meets it at eye height. The doors
    // stand at z +1 and -1 and are 1 wide, covering 0.5 to 1.5 and -1.5 to -0.5, so they never
    // overlap.
    void SetUp() override {
        eye = rig.camera->transform().position();
        cup = rig.Item("Cup", eye + glm::vec3(0, 0, 1.5f));
        // Holds the cup up, so that it is still where the tests look for it after several frames.
        rig.Box("Shelf", eye + glm::vec3(0, -0.2f, 1.5f), {0.6f, 0.1f, 0.6f});
        wall = rig.Box("Wall", eye + glm::vec3(2.0f, 0, 0), {0.2f, 3, 3});
        openDoor = Door("DoorA", eye + glm::vec3(-2.0f, 0, 1.0f), true);
        lockedDoor = Door("DoorB", eye + glm::vec3(-2.0f, 0, -1.0f), false);
        lock = GameObject::Create("Lock", &lockedDoor->transform());
        lock->tag = vocab::TagLock;
        lock->layer = vocab::LockLayerIndex;
        // A world position, so being a child of the door does not shift it. The 0.2 cube spans x
        // -1.95 to -1.75 and the leaf's near face is at -1.95: the lock sits flush on the player's
        // side, where a ray meets it before the leaf.
        lock->transform().SetPosition(eye + glm::vec3(-1.85f, 0, -1.0f));
        auto* box = lock->AddComponent<BoxCollider>();
        box->size = glm::vec3(0.2f);
        box->Refresh();
        lock->AddComponent<Rigidbody>()->SetIsKinematic(true);
        lock->AddComponent<LockControl>();
        rig.Frames(1);
    }

    // Builds a bare leaf without a hinge or frame. The lock state is set right after the script is
    // added, before any frame has run.
    GameObject* Door(const std::string& name, glm::vec3 position, bool unlocked) {
        GameObject* d = GameObject::Create(name);
        d->tag = vocab::TagDoor;
        d->layer = vocab::DoorMainLayerIndex;
        d->transform().SetPosition(position);
        auto* box = d->AddComponent<BoxCollider>();
        box->size = {0.1f, 2.0f, 1.0f};
        box->Refresh();
        d->AddComponent<Animator>();
        d->AddComponent<DoorContrScript>()->isUnlocked = unlocked;
        return d;
    }
    // Targets are refreshed by the frame, so turning the view alone would leave the buttons as
    // they were. The point is in world space.
    void Look(glm::vec3 target) {
        rig.LookAt(target);
        rig.Frames(1);
    }
    // The small z offset keeps the direction from being exactly vertical, which would have no
    // heading.
    void LookAtNothing() { Look(eye + glm::vec3(0, 5, 0.01f)); }  // the open sky
    // The pick button is referred to as a Button, the other two as objects that carry one.
    Button& PickButton() { return *rig.ui->pickButton; }
    Button& DoorButton() { return *rig.ui->doorButton->GetComponent<Button>(); }
    Button& LockButton() { return *rig.ui->lockButton->GetComponent<Button>(); }

    PlayerRig rig;
    glm::vec3 eye{0.0f};
    // Filled in by SetUp and living in the rig's world; the fixture does not delete them.
    GameObject *cup = nullptr, *wall = nullptr, *openDoor = nullptr, *lockedDoor = nullptr, *lock = nullptr;
};

// Hitting a wall and hitting nothing are different cases: the wall leaves the last offer standing,
// and only empty sky hides the button. The click therefore picks up the cup while the view rests
// on the wall.
TEST_F(TargetingTest, PickButtonKeepsTheItemLastLookedAtWhenLookingAtAWall) {
    LookAtNothing();
    EXPECT_FALSE(rig.Shown(rig.ui->pickButton));
    Look(cup->transform().position());
    EXPECT_TRUE(rig.Shown(rig.ui->pickButton));
    EXPECT_EQ(rig.fpc->pickedItem.get(), cup);
    EXPECT_EQ(PickButton().onClick.runtimeListenerCount(), 1);

    Look(wall->transform().position());
    EXPECT_TRUE(rig.Shown(rig.ui->pickButton));
    EXPECT_EQ(rig.fpc->pickedItem.get(), cup);

    PickButton().Click();
    EXPECT_TRUE(rig.fpc->isCarrying);
    EXPECT_EQ(cup->transform().parent(), &rig.camera->transform());
}

// Hiding the button does not unbind it. The pickListenerBound flag stays set, so coming back to
// the cup over and over still leaves one listener.
TEST_F(TargetingTest, LookingAwayHidesThePickButtonButKeepsItsBinding) {
    Look(cup->transform().position());
    LookAtNothing();
    EXPECT_FALSE(rig.Shown(rig.ui->pickButton));
    EXPECT_EQ(rig.fpc->pickedItem.get(), cup);
    EXPECT_TRUE(rig.fpc->pickListenerBound);
    for (int i = 0; i < 5; ++i) {
        Look(cup->transform().position());
        LookAtNothing();
    }
    Look(cup->transform().position());
    EXPECT_EQ(PickButton().onClick.runtimeListenerCount(), 1);
}

TEST_F(TargetingTest, AnItemBehindAWallOrBeyondReachIsNotOffered) {
    LookAtNothing();
    // The starting view already faces the cup, and looking away keeps the remembered item, so it
    // has to be cleared by hand for the null check below to mean anything.
    rig.fpc->pickedItem = nullptr;
    rig.Box("Screen", eye + glm::vec3(0, 0, 0.8f), {1, 1, 0.05f});
    Look(cup->transform().position());
    EXPECT_FALSE(rig.Shown(rig.ui->pickButton));
    EXPECT_EQ(rig.fpc->pickedItem.get(), nullptr);

    // Behind the player, clear of the screen, at a distance of about 3.16 (1 down, 3 back). The
    // reach for picking thus ends before that, while the cup at 1.5 is within it.
    GameObject* far = rig.Item("FarCup", eye + glm::vec3(0, -1.0f, -3.0f));
    Look(far->transform().position());
    EXPECT_FALSE(rig.Shown(rig.ui->pickButton));
}

TEST_F(TargetingTest, DoorButtonStaysWhenMovingFromAnUnlockedToALockedDoor) {
    Look(openDoor->transform().position());
    EXPECT_TRUE(rig.Shown(rig.ui->doorButton));
    EXPECT_EQ(rig.fpc->targetDoor.get(), openDoor->GetComponent<DoorContrScript>());

    Look(lockedDoor->transform().position() + glm::vec3(0, 0.5f, 0));  // the leaf, above its lock
    EXPECT_TRUE(rig.Shown(rig.ui->doorButton));
    EXPECT_EQ(rig.fpc->targetDoor.get(), lockedDoor->GetComponent<DoorContrScript>());
    // The count stays at one because the old door's listener gives way to the new one's. The click
    // below confirms it: the second door opens and the first stays shut.
    EXPECT_EQ(DoorButton().onClick.runtimeListenerCount(), 1);

    DoorButton().Click();
    EXPECT_TRUE(lockedDoor->GetComponent<DoorContrScript>()->isOpen);
    EXPECT_FALSE(openDoor->GetComponent<DoorContrScript>()->isOpen);
    EXPECT_TRUE(lockedDoor->GetComponent<Animator>()->GetBool("OpenDoor"));
}

// The same door as in the test above, but reached from a view with no button showing. A locked
// door does not bring the button up; it only leaves one that is already there.
TEST_F(TargetingTest, ALockedDoorSeenFromEmptySpaceShowsNoButton) {
    LookAtNothing();
    Look(lockedDoor->transform().position() + glm::vec3(0, 0.5f, 0));
    EXPECT_FALSE(rig.Shown(rig.ui->doorButton));
    // Bound all the same: the listener follows the target, not the button.
    EXPECT_EQ(rig.fpc->targetDoor.get(), lockedDoor->GetComponent<DoorContrScript>());
    EXPECT_TRUE(rig.fpc->doorListenerBound);
}

TEST_F(TargetingTest, DoorListenerIsBoundOnceAndRemovedWhenTheTargetIsLost) {
    for (int i = 0; i < 10; ++i) Look(openDoor->transform().position());
    EXPECT_EQ(DoorButton().onClick.runtimeListenerCount(), 1);
    // Unlike the pick button, the door button loses both target and listener as soon as another
    // object is in view.
    Look(cup->transform().position());
    EXPECT_FALSE(rig.Shown(rig.ui->doorButton));
    EXPECT_EQ(rig.fpc->targetDoor.get(), nullptr);
    EXPECT_EQ(DoorButton().onClick.runtimeListenerCount(), 0);
    EXPECT_FALSE(rig.fpc->doorListenerBound);
    Look(openDoor->transform().position());
    EXPECT_EQ(DoorButton().onClick.runtimeListenerCount(), 1);
    // Each click flips the door once, so the first opens it and the second shuts it.
    DoorButton().Click();
    DoorButton().Click();
    EXPECT_FALSE(openDoor->GetComponent<DoorContrScript>()->isOpen);  // opened, then shut
}

// Without the key the lock is not even remembered as a target. With it, three frames on the same
// lock still bind a single listener, and looking away removes target and listener together.
TEST_F(TargetingTest, LockButtonOnlyWithTheKey) {
    Look(lock->transform().position());
    EXPECT_FALSE(rig.Shown(rig.ui->lockButton));
    EXPECT_EQ(rig.fpc->targetLock.get(), nullptr);
    EXPECT_EQ(LockButton().onClick.runtimeListenerCount(), 0);

    rig.fpc->hasKey = true;
    for (int i = 0; i < 3; ++i) Look(lock->transform().position());
    EXPECT_TRUE(rig.Shown(rig.ui->lockButton));
    EXPECT_EQ(rig.fpc->targetLock.get(), lock->GetComponent<LockControl>());
    EXPECT_EQ(LockButton().onClick.runtimeListenerCount(), 1);

    LookAtNothing();
    EXPECT_FALSE(rig.Shown(rig.ui->lockButton));
    EXPECT_EQ(rig.fpc->targetLock.get(), nullptr);
    EXPECT_EQ(LockButton().onClick.runtimeListenerCount(), 0);
}

// Opening takes the lock's tag and its parent away, so it no longer counts as a lock to the
// targeting code. The button's disappearance is checked after the next frame, when targets are
// refreshed.
TEST_F(TargetingTest, OpeningTheLockUnlocksTheDoorWinsLevelOneAndTheButtonGoes) {
    rig.fpc->hasKey = true;
    Look(lock->transform().position());
    LockButton().Click();
    DoorContrScript* door = lockedDoor->GetComponent<DoorContrScript>();
    EXPECT_TRUE(door->isUnlocked);
    EXPECT_EQ(lock->tag, "Untagged");
    EXPECT_EQ(lock->transform().parent(), nullptr);
    EXPECT_TRUE(rig.fpc->levelWon);
    EXPECT_TRUE(rig.fpc->hasKey);  // one key opens every lock

    rig.Frames(1);
    EXPECT_FALSE(rig.Shown(rig.ui->lockButton));
    EXPECT_EQ(LockButton().onClick.runtimeListenerCount(), 0);
    // The door's button is offered at once.
    Look(lockedDoor->transform().position() + glm::vec3(0, 0.5f, 0));
    // The same view of a door still locked offered no button from a view without one; the door's
    // unlocked flag now makes the difference.
    EXPECT_TRUE(rig.Shown(rig.ui->doorButton));
}

TEST_F(TargetingTest, PickingUpPutsTheItemInTheHandWeightlessAndOffersTheDropButton) {
    Look(cup->transform().position());
    PickButton().Click();
    Rigidbody* body = cup->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->useGravity);
    EXPECT_FLOAT_EQ(body->drag, 10.0f);
    EXPECT_FLOAT_EQ(body->angularDrag, 10.0f);
    EXPECT_FLOAT_EQ(body->mass, 0.0f);
    EXPECT_TRUE(rig.fpc->isCarrying);
    // The item becomes a sibling of the hand under the camera, not its child, hence two children
    // below: the hand and the cup.
    EXPECT_EQ(cup->transform().parent(), rig.hand->transform().parent());
    EXPECT_EQ(rig.camera->transform().childCount(), 2);
    EXPECT_NEAR(glm::distance(cup->transform().position(), rig.hand->transform().position()), 0.0f, 1e-4f);
    // Picking up unbinds the listener, which merely looking away does not do.
    EXPECT_FALSE(rig.fpc->pickListenerBound);
    EXPECT_EQ(PickButton().onClick.runtimeListenerCount(), 0);
    EXPECT_FALSE(rig.Shown(rig.ui->pickButton));
    EXPECT_TRUE(rig.Shown(rig.ui->dropButton));
    EXPECT_FALSE(rig.ui->throwPowerSlider->gameObject().activeSelf());

    // While carrying, the item in the hand is not offered again.
    for (int i = 0; i < 5; ++i) Look(eye + glm::vec3(0.3f, -0.3f, 1.0f));
    EXPECT_FALSE(rig.Shown(rig.ui->pickButton));
}

// The charge rises one 0.07 step per frame to 2.3, falls back to 0 and starts again.
TEST_F(TargetingTest, HoldingTheDropButtonSwingsThePowerBetweenZeroAndTheMaximum) {
    Look(cup->transform().position());
    PickButton().Click();
    rig.fpc->DropButtonDown();
    Slider& power = *rig.ui->throwPowerSlider;
    EXPECT_TRUE(power.gameObject().activeSelf());
    EXPECT_TRUE(rig.fpc->isCharging);
    // Pressing only starts the charge; the first step comes with the next frame.
    EXPECT_FLOAT_EQ(power.value(), 0.0f);
    struct Point {
        int frame;
        float value;
    };
    // Frame 32 gives 32 * 0.07 = 2.24; the next step would reach 2.31 and is cut to 2.3. Falling
    // from there, frame 65 is 2.3 - 32 * 0.07 = 0.06 and frame 66 is cut to 0. A full swing takes
    // 66 frames, so frame 99 is at the top again.
    const Point points[] = {{1, 0.07f},  {2, 0.14f},  {10, 0.70f}, {32, 2.24f}, {33, 2.3f},
                            {34, 2.23f}, {65, 0.06f}, {66, 0.0f},  {67, 0.07f}, {99, 2.3f}};
    int frame = 0;
    for (const Point& p : points) {
        // The table holds frame numbers counted from the press, so only the difference is run: 8
        // frames from point 2 to point 10.
        rig.Frames(p.frame - frame);
        frame = p.frame;
        EXPECT_NEAR(power.value(), p.value, 1e-4f) << "frame " << p.frame;
        EXPECT_TRUE(rig.fpc->isCharging);
    }
    // Pressing again while charging does not start a second swing.
    rig.fpc->DropButtonDown();
    // Frame 100, one step down from the top. A second swing running alongside would have moved the
    // power twice, and a restart would have put it near 0.
    rig.Frames(1);
    EXPECT_NEAR(power.value(), 2.23f, 1e-4f);
}

TEST_F(TargetingTest, ReleasingInTheFrameOfThePressDropsTheItemWithNoPush) {
    Look(cup->transform().position());
    PickButton().Click();
    Rigidbody* body = cup->GetComponent<Rigidbody>();
    // Taken before the release, so the check below measures only what the release adds, not how
    // the item was already moving.
    const glm::vec3 carried = body->velocity();
    rig.fpc->DropButtonDown();
    rig.fpc->DropButtonUp();
    EXPECT_FLOAT_EQ(rig.fpc->throwPower, 0.0f);
    EXPECT_FALSE(rig.fpc->isCharging);
    EXPECT_FALSE(rig.fpc->isCarrying);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FLOAT_EQ(body->mass, 1.0f);
    EXPECT_EQ(cup->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(body->velocity(), carried), 0.0f, 1e-5f);  // no push added
    EXPECT_FALSE(rig.Shown(rig.ui->dropButton));
    EXPECT_FALSE(rig.ui->throwPowerSlider->gameObject().activeSelf());
    glm::vec3 start = cup->transform().position();
    // A third of a second of falling. It also shows that the drag of 10 used while carrying is
    // gone, as that would hold the item back.
    rig.Frames(20);
    glm::vec3 now = cup->transform().position();
    EXPECT_LT(now.y, start.y - 0.3f);
    EXPECT_NEAR(now.x, start.x, 0.05f);
    EXPECT_NEAR(now.z, start.z, 0.05f);
    // The charge stopped with the release.
    float value = rig.ui->throwPowerSlider->value();
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.ui->throwPowerSlider->value(), value);
}

struct ThrowCase {
    float yaw, pitch;  // of the view, degrees; positive pitch looks up
    float power;
    glm::vec3 impulse;  // (f.x * 10, f.y + 5, f.z * 10) * power, mass 1
};

// For the view 30 degrees down, f is (0, -0.5, 0.866), giving y = -0.5 + 5 = 4.5 and z = 8.66 at
// power 1. Straight up at power 2 gives (1 + 5) * 2 = 12: the height of f is not multiplied by 10,
// unlike its other two parts.
const ThrowCase kThrowCases[] = {
    {0.0f, 0.0f, 2.3f, {0.0f, 11.5f, 23.0f}},      {0.0f, 0.0f, 1.0f, {0.0f, 5.0f, 10.0f}},
    {90.0f, 0.0f, 1.0f, {10.0f, 5.0f, 0.0f}},      {0.0f, 90.0f, 2.0f, {0.0f, 12.0f, 0.0f}},
    {0.0f, -30.0f, 1.0f, {0.0f, 4.5f, 8.660254f}}, {0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
};

TEST_F(TargetingTest, ThrowImpulseFollowsTheViewAndThePower) {
    for (const ThrowCase& c : kThrowCases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " power " << c.power);
        GameObject* item = rig.Item("Ball", eye + glm::vec3(0, 0, 1.2f));
        // Set directly, so that no aiming or frame is needed before the pick-up.
        rig.fpc->pickedItem = item;
        rig.fpc->PickUpItem();
        // No frame runs before the release, so the mouse look's targets and the transforms are
        // both set by hand and kept equal. The pitch is negated because a positive turn about X
        // tips +Z downward.
        rig.fpc->m_MouseLook.m_CharacterTargetRot = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        rig.fpc->m_MouseLook.m_CameraTargetRot = glm::angleAxis(glm::radians(-c.pitch), glm::vec3(1, 0, 0));
        rig.player->transform().SetLocalRotation(rig.fpc->m_MouseLook.m_CharacterTargetRot);
        rig.camera->transform().SetLocalRotation(rig.fpc->m_MouseLook.m_CameraTargetRot);
        // The release takes its power from the slider, so a throw can be set up without charging.
        rig.ui->throwPowerSlider->SetValue(c.power);
        rig.fpc->DropButtonUp();
        // Read before any physics step, so gravity has not changed it. With mass 1 the velocity
        // equals the impulse.
        glm::vec3 v = item->GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, c.impulse.x, 1e-3f);
        EXPECT_NEAR(v.y, c.impulse.y, 1e-3f);
        EXPECT_NEAR(v.z, c.impulse.z, 1e-3f);
        // The next ball is created at the same spot, so this one has to be gone first.
        GameObject::DestroyImmediate(item);
    }
}

TEST_F(TargetingTest, CarriedItemMovesBackToTheHandAtThreeMetresPerSecond) {
    Look(cup->transform().position());
    PickButton().Click();
    rig.Frames(60);  // past the first second of the clock, rotations snap to the hand's
    glm::vec3 hand = rig.hand->transform().position();
    // One unit away is below the distance at which the item snaps back, so only the steady
    // movement is seen. Each frame covers 3 / 60 = 0.05: 0.95 is left after one frame, 0.45 after
    // eleven, and 21 frames could cover 1.05, so the item arrives and stays.
    cup->transform().SetPosition(hand + glm::vec3(0, 1.0f, 0));
    rig.Frames(1);
    EXPECT_NEAR(glm::distance(cup->transform().position(), rig.hand->transform().position()),
                1.0f - 3.0f / 60.0f, 0.01f);
    rig.Frames(10);
    EXPECT_NEAR(glm::distance(cup->transform().position(), rig.hand->transform().position()),
                1.0f - 11 * 3.0f / 60.0f, 0.02f);
    rig.Frames(10);
    EXPECT_NEAR(glm::distance(cup->transform().position(), rig.hand->transform().position()), 0.0f, 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(cup->transform().rotation(), rig.hand->transform().rotation())), 1.0f,
                1e-4f);
}

// The step toward the hand comes first; only an item still 3 or more away then snaps.
TEST_F(TargetingTest, CarriedItemStillThreeMetresAwayAfterItsStepSnapsBackToTheHand) {
    Look(cup->transform().position());
    PickButton().Click();
    rig.Frames(2);
    struct SnapCase {
        float offset;
        float after;  // distance to the hand one frame later
    };
    // 3.2 steps to 3.15, still 3 or more, and snaps to 0. 3.04 steps to 2.99 and is left there,
    // though it would have snapped had the distance been tested before the step.
    for (SnapCase c : {SnapCase{3.2f, 0.0f}, SnapCase{3.04f, 2.99f}, SnapCase{2.0f, 1.95f}}) {
        SCOPED_TRACE(c.offset);
        cup->transform().SetPosition(rig.hand->transform().position() + glm::vec3(0, c.offset, 0));
        rig.Frames(1);
        EXPECT_NEAR(glm::distance(cup->transform().position(), rig.hand->transform().position()), c.after,
                    2e-3f);
    }
}

// The item is picked up in the same way on each level, so the level number alone decides the
// outcome. Levels 9 and 12 check both edges of the range.
TEST_F(TargetingTest, ItemForActivateShowsTheIconOnlyOnLevelsTenAndEleven) {
    for (int level : {9, 10, 11, 12}) {
        SCOPED_TRACE(level);
        rig.fpc->levelNumber = level;
        // Hidden first, so an icon seen below comes from this pick-up.
        rig.ui->itemIcon->SetActive(false);
        GameObject* item = rig.Item(vocab::ItemForActivate, eye + glm::vec3(0, 0, 1.2f));
        rig.fpc->pickedItem = item;
        rig.fpc->PickUpItem();
        const bool counts = level == 10 || level == 11;
        EXPECT_EQ(rig.Shown(rig.ui->itemIcon), counts);
        EXPECT_EQ(rig.fpc->activationItemHeld, counts);
        // Letting go clears icon and flag together on the levels that count, and leaves them off
        // on the others.
        rig.fpc->DropButtonUp();
        EXPECT_FALSE(rig.Shown(rig.ui->itemIcon));
        EXPECT_FALSE(rig.fpc->activationItemHeld);
        GameObject::DestroyImmediate(item);
    }
}

}  // namespace
}  // namespace qm::test
