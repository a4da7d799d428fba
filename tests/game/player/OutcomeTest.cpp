/*
 * Checks what the player picks up, eats, wins and loses, and when the interface shows it. Most
 * tests walk a table and build a new PlayerRig for each row, because flags, icons and stored
 * progress would otherwise carry over. Trigger effects are mostly tested by handing a volume's
 * collider straight to the controller, with one test going through physics. Delayed results are
 * sampled just before and just after their due time, which pins the delay without relying on an
 * exact frame.
 */
#include <gtest/gtest.h>

#include "game/player/HidingCam.h"
#include "game/world/DoorContrScript.h"
#include "game/world/LockControl.h"
#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

// Needs an object with a BoxCollider, such as one from PlayerRig::Volume; the result of the lookup
// is dereferenced directly.
Collider& ColliderOf(GameObject* o) {
    return *o->GetComponent<BoxCollider>();
}

// What one trigger entry leaves behind, for each name of the game's vocabulary.
struct EnterCase {
    // Becomes the name of the volume object, which is what selects the effect.
    const char* name;
    int level;
    bool activationItemHeld, deactivationItemTaken;  // before entering
    // after entering
    bool keyIcon, hasKey, itemIcon, held, taken, hasLoot, activate, deactivate, hide, eat;
    int foodCount;
    float removedAfter;  // seconds until the volume's object is gone; < 0 stays
};

// The same name can act differently by level or by what was collected before. ItemForDisactivate
// sets both item flags on level 4 but only the taken flag on level 3, and ActivateObj shows its
// button only while the activation item is held. Home without loot and the unknown name Closet
// change nothing.
const EnterCase kEnterCases[] = {
    //  name                 lvl  held   taken  key    hasKey item   held   taken  loot   act    deact  hide
    //  eat  food removed
    {"Bed", 1, false, false, false, false, false, false, false, false, false, false, true, false, 0, -1},
    {"Key", 1, false, false, true, true, false, false, false, false, false, false, false, false, 0, 0.3f},
    {"ItemForDisactivate", 4, false, false, false, false, true, true, true, false, false, false, false, false,
     0, 0.4f},
    {"ItemForDisactivate", 3, false, false, false, false, true, false, true, false, false, false, false,
     false, 0, 0.4f},
    {"Loot", 6, false, false, false, false, true, false, false, true, false, false, false, false, 0, 0.4f},
    {"ActivateObj", 10, true, false, false, false, false, true, false, false, true, false, false, false, 0,
     -1},
    {"ActivateObj", 10, false, false, false, false, false, false, false, false, false, false, false, false, 0,
     -1},
    {"DisActivateObj", 2, false, true, false, false, false, false, true, false, false, true, false, false, 0,
     -1},
    {"DisActivateObj", 2, false, false, false, false, false, false, false, false, false, false, false, false,
     0, -1},
    {"Food", 1, false, false, false, false, false, false, false, false, false, false, false, true, 1, 0.0f},
    {"Home", 1, false, false, false, false, false, false, false, false, false, false, false, false, 0, -1},
    {"Closet", 1, false, false, false, false, false, false, false, false, false, false, false, false, 0, -1},
};

TEST(TriggerTest, EachVolumeNameHasItsEffect) {
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(testing::Message() << c.name << " on level " << c.level);
        PlayerRig rig(RigOptions{.level = c.level});
        // Placed far from the player, so physics reports no entry of its own and the direct call
        // below is the only one.
        GameObject* volume = rig.Volume(c.name, {20, 1, 20});
        // The Bed row expects a hiding place to be remembered, so its volume must carry the
        // component that serves as one.
        if (std::string(c.name) == "Bed") volume->AddComponent<HidingCam>();
        // Set after the rig's start frame, so that Start cannot overwrite them.
        rig.fpc->activationItemHeld = c.activationItemHeld;
        rig.fpc->deactivationItemTaken = c.deactivationItemTaken;
        rig.fpc->OnTriggerEnter(ColliderOf(volume));
        UIController& ui = *rig.ui;
        EXPECT_EQ(rig.Shown(ui.keyIcon), c.keyIcon);
        EXPECT_EQ(rig.fpc->hasKey, c.hasKey);
        EXPECT_EQ(rig.Shown(ui.itemIcon), c.itemIcon);
        EXPECT_EQ(rig.fpc->activationItemHeld, c.held);
        EXPECT_EQ(rig.fpc->deactivationItemTaken, c.taken);
        EXPECT_EQ(rig.fpc->hasLoot, c.hasLoot);
        EXPECT_EQ(rig.Shown(ui.activateButton), c.activate);
        EXPECT_EQ(rig.Shown(ui.deactivateButton), c.deactivate);
        EXPECT_EQ(rig.Shown(ui.hideButton), c.hide);
        EXPECT_EQ(rig.fpc->hidingPlace.get() != nullptr, c.hide);
        EXPECT_EQ(rig.Shown(ui.eatButton), c.eat);
        EXPECT_EQ(rig.fpc->foodCount, c.foodCount);
        EXPECT_FALSE(rig.fpc->levelWon);
        // The reference turns empty once the object is destroyed, whereas the raw pointer could
        // not be asked.
        Ref<GameObject> watched = volume;
        if (c.removedAfter < 0) {
            rig.world.Seconds(1.0);
            EXPECT_TRUE(watched);
        } else {
            if (c.removedAfter > 0) {
                // For a delay of 0.3 s the volume must still be there at 0.25 s and be gone at
                // 0.35 s. A delay of 0 has no earlier sample and only has to be gone within 0.1 s.
                rig.world.Seconds(c.removedAfter - 0.05);
                EXPECT_TRUE(watched);
            }
            rig.world.Seconds(0.1);
            EXPECT_FALSE(watched);
        }
    }
}

struct ExitCase {
    const char* name;
    bool hidden;
    bool activateAfter, deactivateAfter, hideAfter, placeKept;
};

// All three buttons are switched on before the exit, so each false marks something the exit itself
// hid or cleared.
const ExitCase kExitCases[] = {
    {"ActivateObj", false, false, true, true, true},
    {"DisActivateObj", false, true, false, true, true},
    {"Bed", false, true, true, false, false},
    {"Bed", true, true, true, true, true},  // leaving while hidden changes nothing
    {"Key", false, true, true, true, true},
};

TEST(TriggerTest, LeavingAVolumeHidesItsButton) {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.hidden ? " hidden" : ""));
        PlayerRig rig;
        GameObject* volume = rig.Volume(c.name, {20, 1, 20});
        // The place sits on a different object from the volume. The first Bed row thus shows that
        // leaving clears the place by the volume's name, without comparing the two objects.
        auto* place = GameObject::Create("Closet")->AddComponent<HidingCam>();
        rig.fpc->hidingPlace = place;
        rig.fpc->isHidden = c.hidden;
        for (const Ref<GameObject>* b :
             {&rig.ui->activateButton, &rig.ui->deactivateButton, &rig.ui->hideButton})
            (*b)->SetActive(true);
        rig.fpc->OnTriggerExit(ColliderOf(volume));
        EXPECT_EQ(rig.Shown(rig.ui->activateButton), c.activateAfter);
        EXPECT_EQ(rig.Shown(rig.ui->deactivateButton), c.deactivateAfter);
        EXPECT_EQ(rig.Shown(rig.ui->hideButton), c.hideAfter);
        EXPECT_EQ(rig.fpc->hidingPlace.get() == place, c.placeKept);
    }
}

// Through the physics world: walking into a food counts it once, and it is gone that frame.
TEST(TriggerTest, WalkingIntoFoodCountsItOnce) {
    PlayerRig rig;
    // The near face is at z = 1.3 and the capsule's front at 0.4, so contact comes after 0.9 m,
    // about 13 frames of walking. The remaining frames carry the player past the spot, where a
    // second count would show.
    GameObject* food = rig.Volume("Food", {0, 0.5f, 1.5f}, glm::vec3(0.4f));
    Ref<GameObject> watched = food;
    VirtualInput::SetAxis("Vertical", 1.0f);
    int framesWithFood = 0;
    for (int i = 0; i < 60; ++i) {
        rig.Frames(1);
        // Counts frames that end with the food already counted but its object still alive.
        if (rig.fpc->foodCount > 0 && watched) ++framesWithFood;
    }
    EXPECT_EQ(rig.fpc->foodCount, 1);
    EXPECT_FALSE(watched);
    EXPECT_EQ(framesWithFood, 0);  // removed at the end of the frame it was entered
    EXPECT_TRUE(rig.Shown(rig.ui->eatButton));
    EXPECT_EQ(rig.ui->foodCountText->text, "1");
}

TEST(EatingTest, EatingAtNinetyGivesOneHundredFifteenThisFrameAndOneHundredNext) {
    PlayerRig rig;
    rig.fpc->foodCount = 2;
    // The food count was set directly and not through a trigger, so the button has to be shown by
    // hand too.
    rig.ui->eatButton->SetActive(true);
    rig.fpc->stamina = 90.0f;
    rig.fpc->EatFood();
    // Eating adds 25 without a cap: 90 + 25 = 115. The cut to 100 belongs to the controller's
    // frame update, so the value stays over the maximum until the next frame.
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 115.0f);
    EXPECT_EQ(rig.fpc->foodCount, 1);
    EXPECT_EQ(rig.ui->foodCountText->text, "1");
    EXPECT_TRUE(rig.Shown(rig.ui->eatButton));
    EXPECT_TRUE(rig.audio->isPlaying());
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 100.0f);
    // Full stamina also hides the bar.
    EXPECT_FALSE(rig.Shown(rig.ui->staminaBar));
}

TEST(EatingTest, TheLastFoodClearsTheCounterAndHidesTheButton) {
    PlayerRig rig;
    rig.fpc->foodCount = 1;
    rig.ui->eatButton->SetActive(true);
    rig.fpc->stamina = 40.0f;
    rig.fpc->EatFood();
    // 40 + 25 = 65. No frame runs in this test, so running or recovery cannot shift the value and
    // it can be compared again below.
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 65.0f);
    EXPECT_EQ(rig.ui->foodCountText->text, "");
    EXPECT_FALSE(rig.Shown(rig.ui->eatButton));

    // Shown again so that the second call has something to hide.
    rig.ui->eatButton->SetActive(true);
    rig.fpc->EatFood();  // nothing left: only the counter and the button
    EXPECT_FLOAT_EQ(rig.fpc->stamina, 65.0f);
    EXPECT_EQ(rig.fpc->foodCount, 0);
    EXPECT_FALSE(rig.Shown(rig.ui->eatButton));
}

// The order is shared: each value is the column in kGoals and the index in kActionNames. A new
// action goes before ActionCount and needs an entry in both.
enum Action { OpenTheLock, Deactivate, Activate, HomeWithLoot, HomeWithAll, ActionCount };
const char* const kActionNames[] = {"open the lock", "deactivate", "activate", "home with loot",
                                    "home with all"};

// Seconds after the action at which the level is won: 0 at once, 10 after the activation
// sequence, -1 never.
const int kGoals[15][ActionCount] = {
    /* 1 */ {0, -1, 10, -1, 0},   /* 2 */ {-1, 0, 10, -1, 0},   /* 3 */ {-1, 0, 10, -1, 0},
    /* 4 */ {-1, -1, 0, -1, 0},   /* 5 */ {0, -1, 10, -1, 0},   /* 6 */ {-1, -1, 10, 0, 0},
    /* 7 */ {-1, 0, 10, 0, 0},    /* 8 */ {-1, -1, 10, 0, 0},   /* 9 */ {-1, -1, 10, 0, 0},
    /* 10 */ {-1, -1, 10, -1, 0}, /* 11 */ {-1, -1, 10, -1, 0}, /* 12 */ {0, -1, 10, -1, 0},
    /* 13 */ {-1, 0, 10, -1, 0},  /* 14 */ {-1, -1, 10, 0, 0},  /* 15 */ {-1, 0, 10, -1, 0},
};

// Carries out one action on a started rig, first building whatever the action needs. Winning is
// left to the controller, so the caller only has to watch levelWon.
void Perform(PlayerRig& rig, Action action) {
    switch (action) {
        case OpenTheLock: {
            GameObject* door = GameObject::Create("Door");
            door->AddComponent<DoorContrScript>()->isUnlocked = false;
            GameObject* lock = GameObject::Create("Lock", &door->transform());
            // Kinematic, so the lock stays on its door and does not fall during the frame below.
            lock->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* control = lock->AddComponent<LockControl>();
            rig.Frames(1);                  // the lock finds its door
            rig.fpc->targetLock = control;  // as the lock scan leaves it for the button
            rig.fpc->OpenLock();
            break;
        }
        case Deactivate:
            rig.fpc->DisActivateObject();
            break;
        case Activate:
            rig.fpc->ActivateObject();
            break;
        case HomeWithLoot:
        case HomeWithAll:
            rig.fpc->hasLoot = true;
            // The flags are written directly. Calling the activation and deactivation methods
            // could win the level by themselves and hide whether coming home was what won it.
            rig.fpc->objectActivated = action == HomeWithAll;
            rig.fpc->objectDeactivated = action == HomeWithAll;
            rig.fpc->OnTriggerEnter(ColliderOf(rig.Volume("Home", {20, 1, 20})));
            break;
        default:
            break;
    }
}

TEST(LevelGoalTest, EachLevelIsWonByItsOwnGoals) {
    for (int level = 1; level <= 15; ++level) {
        for (int a = 0; a < ActionCount; ++a) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << kActionNames[a]);
            PlayerRig rig(RigOptions{.level = level});
            Perform(rig, static_cast<Action>(a));
            // Levels count from 1, table rows from 0.
            const int winsAfter = kGoals[level - 1][a];
            if (winsAfter > 0) {
                EXPECT_FALSE(rig.fpc->levelWon);
                // For 10 s the flag is read at 9.9 s, when it must still be false, and again at
                // 10.1 s.
                rig.world.Seconds(winsAfter - 0.1);
                EXPECT_FALSE(rig.fpc->levelWon);
                rig.world.Seconds(0.2);
            } else {
                rig.world.Seconds(0.1);
            }
            // Both 0 and 10 mean a win; only -1 expects none.
            EXPECT_EQ(rig.fpc->levelWon, winsAfter >= 0);
            // The stored progress is the number of the level won, and it reads 0 as long as
            // nothing has been won.
            EXPECT_EQ(Settings::GetInt("CompletedLevels"), winsAfter >= 0 ? level : 0);
        }
    }
}

TEST(LevelGoalTest, WinWindowShowsFiveSecondsLaterAndNineteenOnLevelTwelve) {
    for (int level : {1, 5, 12}) {
        SCOPED_TRACE(level);
        PlayerRig rig(RigOptions{.level = level});
        const double delay = level == 12 ? 19.0 : 5.0;
        rig.fpc->WinGame();
        // Winning and showing the window are separate: the flag is set within the call, the window
        // waits for the delay.
        EXPECT_TRUE(rig.fpc->levelWon);
        rig.world.Seconds(delay - 0.1);
        EXPECT_FALSE(rig.Shown(rig.ui->winWindow));
        rig.world.Seconds(0.2);
        EXPECT_TRUE(rig.Shown(rig.ui->winWindow));
    }
}

TEST(LevelGoalTest, PausedGameHoldsTheWinWindowBack) {
    PlayerRig rig;
    rig.fpc->WinGame();
    rig.world.Seconds(2.0);
    Time::SetTimeScale(0.0f);
    // Twice the whole delay, so a timer that ignored the time scale would have shown the window by
    // now.
    rig.world.Seconds(10.0);
    EXPECT_FALSE(rig.Shown(rig.ui->winWindow));
    Time::SetTimeScale(1.0f);
    // 2 s of the 5 s delay passed before the pause, so 3 s remain and 3.1 s is just past them.
    rig.world.Seconds(3.1);
    EXPECT_TRUE(rig.Shown(rig.ui->winWindow));
}

struct ProgressCase {
    int stored;  // < 0: absent
    int level;
    int expected;
};

TEST(LevelGoalTest, CompletedLevelsIsNeverLowered) {
    // The stored value becomes the larger of itself and the level: 9 stays 9 after level 4, while
    // 2 jumps straight to 11 after level 11.
    const ProgressCase cases[] = {{-1, 1, 1}, {0, 3, 3}, {9, 4, 9}, {5, 5, 5}, {2, 11, 11}, {14, 15, 15}};
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", level " << c.level);
        PlayerRig rig(RigOptions{.level = c.level});
        // A negative value writes nothing, so the first row runs with the key absent.
        if (c.stored >= 0) Settings::SetInt("CompletedLevels", c.stored);
        rig.fpc->WinGame();
        // Winning twice must give the same result as winning once, which matters because the
        // finale wins a second time.
        rig.fpc->WinGame();
        EXPECT_EQ(Settings::GetInt("CompletedLevels"), c.expected);
    }
}

// Level 15: the win comes with the deactivation, the finale hides the controls (but the seventh
// group) for 10 s, then wins again.
TEST(LevelGoalTest, FinaleOnLevelFifteen) {
    PlayerRig rig(RigOptions{.level = 15});
    rig.fpc->DisActivateObject();
    UIController& ui = *rig.ui;
    EXPECT_TRUE(rig.fpc->levelWon);
    EXPECT_FALSE(rig.Shown(rig.fpc->deactivationObject));
    EXPECT_TRUE(rig.Shown(rig.fpc->finaleObject));
    for (const Ref<GameObject>* g :
         {&ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3, &ui.hudGroup4, &ui.hudGroup5, &ui.hudGroup6})
        EXPECT_FALSE(rig.Shown(*g));
    EXPECT_TRUE(rig.Shown(ui.hudGroup7));
    // Just past the first win's 5 s delay, but only half way through the finale, so its object
    // must still be showing.
    rig.world.Seconds(5.1);
    EXPECT_TRUE(rig.Shown(ui.winWindow));
    EXPECT_TRUE(rig.Shown(rig.fpc->finaleObject));
    ui.winWindow->SetActive(false);  // to see the second win's window
    // 15.1 s in all: the finale ends at 10 s and wins again, and that win's window follows 5 s
    // later.
    rig.world.Seconds(10.0);
    EXPECT_TRUE(rig.Shown(ui.winWindow));
}

TEST(LevelGoalTest, ActivationShowsTheObjectForTenSecondsThenWins) {
    PlayerRig rig(RigOptions{.level = 10});
    // Switched on by hand so that the check below sees the action hide it.
    rig.ui->activateButton->SetActive(true);
    rig.fpc->ActivateObject();
    EXPECT_TRUE(rig.fpc->objectActivated);
    EXPECT_FALSE(rig.Shown(rig.ui->activateButton));
    EXPECT_TRUE(rig.Shown(rig.fpc->activationObject));
    rig.world.Seconds(9.9);
    EXPECT_FALSE(rig.fpc->levelWon);
    rig.world.Seconds(0.2);
    EXPECT_TRUE(rig.fpc->levelWon);
    EXPECT_FALSE(rig.Shown(rig.fpc->activationObject));
}

TEST(CaughtTest, CaughtSequenceStopsThePlayerHidesControlsAndShowsGameOverLater) {
    PlayerRig rig;
    GameObject* cup = rig.Item("Cup", rig.hand->transform().position() + glm::vec3(0, 0, 0.5f));
    // Set directly in place of the scan for items in view, so the test does not depend on where
    // the camera points.
    rig.fpc->pickedItem = cup;
    rig.fpc->PickUpItem();
    // Proves the cup is really in hand; without that the checks on carrying below would mean
    // nothing.
    ASSERT_TRUE(rig.Shown(rig.ui->dropButton));
    rig.fpc->GameOver();
    EXPECT_TRUE(rig.fpc->isCaught);  // before GameOver returns
    UIController& ui = *rig.ui;
    for (const Ref<GameObject>* g : {&ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3, &ui.hudGroup4,
                                     &ui.hudGroup5, &ui.hudGroup6, &ui.hudGroup7})
        EXPECT_FALSE(rig.Shown(*g));
    // The cup is deactivated and not destroyed, so the pointer is still good here.
    EXPECT_FALSE(cup->activeSelf());
    EXPECT_TRUE(rig.fpc->isCarrying);       // flags untouched
    EXPECT_TRUE(rig.Shown(ui.dropButton));  // the drop button stays as it was
    EXPECT_TRUE(rig.audio->isPlaying());
    // Together with the next step this puts the window between 3.4 s and 3.6 s after being caught.
    rig.world.Seconds(3.4);
    EXPECT_FALSE(rig.Shown(ui.gameOverWindow));
    rig.world.Seconds(0.2);
    EXPECT_TRUE(rig.Shown(ui.gameOverWindow));
}

}  // namespace
}  // namespace qm::test
