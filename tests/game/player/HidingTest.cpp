/*
 * Tests hiding in a bed: which buttons, HUD groups and cameras are on in each state, how the
 * hiding camera turns, and that a hidden player stays put. The fixture builds a trigger volume
 * with a hiding place and a child camera, and hands the volume's collider to the player's trigger
 * methods itself. From there Hide and UnHide switch the state, and look input turns the camera
 * frame by frame. Entering has to come before Hide, which does nothing without a hiding place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "game/player/HidingCam.h"
#include "tests/game/player/PlayerRig.h"

namespace qm::test {
namespace {

float YawOf(const glm::quat& q) {
    glm::vec3 f = glm::normalize(q) * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// A bed at the side of the room: its "Bed" volume with the hiding place, the camera inside it.
class HidingTest : public ::testing::Test {
protected:
    // The child camera and its 30 degree turn have to be in place before the frame runs, because
    // the hiding place picks up its first child and that child's rotation by then.
    void SetUp() override {
        bed = rig.Volume("Bed", {10, 1, 10}, {2, 2, 2});
        place = bed->AddComponent<HidingCam>();
        hideCamera = GameObject::Create("BedCamera", &bed->transform());
        hideCamera->AddComponent<Camera>()->depth = 1.0f;
        hideCamera->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        rig.Frames(1);
    }
    // Calls the handler directly, so the player need not stand in the volume and no physics step
    // is needed.
    void Enter() { rig.fpc->OnTriggerEnter(*bed->GetComponent<BoxCollider>()); }
    void Leave() { rig.fpc->OnTriggerExit(*bed->GetComponent<BoxCollider>()); }

    PlayerRig rig;
    GameObject* bed = nullptr;
    HidingCam* place = nullptr;
    GameObject* hideCamera = nullptr;
};

enum class Event { Enter, Hide, Leave, UnHide };

struct HidingStep {
    Event event;
    // The state expected after the event. isHidden also tells whether the hiding camera is on, and
    // playControls stands for six of the seven HUD groups.
    bool isHidden, hasPlace, hideButton, unhideButton, playControls;
};

struct HidingScript {
    const char* name;
    std::vector<HidingStep> steps;
};

// The state table: outside, in the volume, hidden, left hiding still in the volume.
const HidingScript kScripts[] = {
    {"hide and come out",
     {{Event::Enter, false, true, true, false, true},
      {Event::Hide, true, true, false, true, false},
      {Event::UnHide, false, true, false, false, true},
      {Event::Leave, false, false, false, false, true}}},
    {"leaving the volume while hidden changes nothing",
     {{Event::Enter, false, true, true, false, true},
      {Event::Hide, true, true, false, true, false},
      {Event::Leave, true, true, false, true, false},
      {Event::UnHide, false, true, false, false, true}}},
    {"the hide button comes back only by stepping out and in",
     {{Event::Enter, false, true, true, false, true},
      {Event::Hide, true, true, false, true, false},
      {Event::UnHide, false, true, false, false, true},
      {Event::Leave, false, false, false, false, true},
      {Event::Enter, false, true, true, false, true}}},
    {"hide outside any hiding place does nothing",
     {{Event::Hide, false, false, false, false, true}, {Event::UnHide, false, false, false, false, true}}},
};

// All scripts run on the same rig, so each one starts by putting player, hiding place, buttons and
// HUD groups back by hand. Without that, a script that ends hidden or inside the volume would
// spoil the next.
TEST_F(HidingTest, StateTable) {
    for (const HidingScript& script : kScripts) {
        SCOPED_TRACE(script.name);
        rig.fpc->hidingPlace = nullptr;
        rig.fpc->isHidden = false;
        place->DisActivateHideCamera();
        UIController& ui = *rig.ui;
        for (const Ref<GameObject>* g : {&ui.hideButton, &ui.unhideButton}) (*g)->SetActive(false);
        for (const Ref<GameObject>* g : {&ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3, &ui.hudGroup4,
                                         &ui.hudGroup5, &ui.hudGroup6, &ui.hudGroup7})
            (*g)->SetActive(true);
        int index = 0;
        for (const HidingStep& step : script.steps) {
            // Adds the number of the step, from 0, to each failure, since the same checks run
            // after every event.
            SCOPED_TRACE(index++);
            switch (step.event) {
                case Event::Enter:
                    Enter();
                    break;
                case Event::Leave:
                    Leave();
                    break;
                case Event::Hide:
                    rig.fpc->Hide();
                    break;
                case Event::UnHide:
                    rig.fpc->UnHide();
                    break;
            }
            EXPECT_EQ(rig.fpc->isHidden, step.isHidden);
            EXPECT_EQ(rig.fpc->hidingPlace.get() == place, step.hasPlace);
            EXPECT_EQ(rig.Shown(ui.hideButton), step.hideButton);
            EXPECT_EQ(rig.Shown(ui.unhideButton), step.unhideButton);
            EXPECT_EQ(hideCamera->activeSelf(), step.isHidden);
            for (const Ref<GameObject>* g :
                 {&ui.hudGroup1, &ui.hudGroup2, &ui.hudGroup3, &ui.hudGroup4, &ui.hudGroup6, &ui.hudGroup7})
                EXPECT_EQ(rig.Shown(*g), step.playControls);
            EXPECT_TRUE(rig.Shown(ui.hudGroup5));  // never touched by hiding
        }
    }
}

TEST_F(HidingTest, HidingAndLeavingBothRestoreNormalSpeed) {
    Enter();
    // Time is stopped before each of the two calls, so each has to restore the scale itself.
    Time::SetTimeScale(0.0f);
    rig.fpc->Hide();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(0.0f);
    rig.fpc->UnHide();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HidingTest, HidingPlaceTakesItsFirstChildAndHidesIt) {
    EXPECT_EQ(place->hideCamera.get(), hideCamera);
    EXPECT_FALSE(hideCamera->activeSelf());
    EXPECT_NEAR(YawOf(place->lookRotation), 30.0f, 1e-3f);
    // The player's camera stays the main one.
    EXPECT_EQ(Camera::main(), rig.camera->GetComponent<Camera>());
}

TEST_F(HidingTest, LookInputTurnsTheHidingCameraOnlyAfterTheFirstHiding) {
    // The axis stays at 1 for the rest of the test; later turns need no new input.
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    rig.Frames(10);
    EXPECT_NEAR(YawOf(hideCamera->transform().localRotation()), 30.0f, 1e-3f);  // sensitivity still 0

    Enter();
    rig.fpc->Hide();
    EXPECT_FLOAT_EQ(place->sensitivity, 10.0f);
    // Hiding has set the sensitivity to 10, which turns the camera 10 degrees per frame at full
    // input: 30 + 3 * 10 = 60, and three more frames below give 90.
    rig.Frames(3);
    EXPECT_NEAR(YawOf(hideCamera->transform().localRotation()), 60.0f, 1e-3f);

    // It keeps turning when the player is no longer hiding there, and the next hiding starts from there.
    rig.fpc->UnHide();
    rig.Frames(3);
    EXPECT_NEAR(YawOf(hideCamera->transform().localRotation()), 90.0f, 1e-3f);
}

TEST_F(HidingTest, HidingCameraTurnsFullCirclesAboutItsVerticalAxisOnly) {
    Enter();
    rig.fpc->Hide();
    VirtualInput::SetAxis("Horizontal1", 1.0f);
    VirtualInput::SetAxis("Vertical1", 1.0f);
    // At 10 degrees per frame this is one full circle, so the yaw has to be back at 30. The
    // vertical axis is held too, and f.y near 0 shows that it has no effect.
    rig.Frames(36);  // 360 degrees
    glm::vec3 f = hideCamera->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(YawOf(hideCamera->transform().localRotation()), 30.0f, 1e-2f);
}

TEST_F(HidingTest, SwipeSchemeDividesTheSwipeByTwenty) {
    ControlTypeScript::controlScheme = 0;
    place->ActivateHideCamera();
    TouchPadInput::AddDelta("Horizontal1", 40.0f);
    // Called by hand, so the swipe is applied exactly once, without a frame of the world. The turn
    // is 40 * 10 / 20 = 20 degrees, from 30 to 50.
    place->Update();
    EXPECT_NEAR(YawOf(hideCamera->transform().localRotation()), 30.0f + 40.0f * 10.0f / 20.0f, 1e-3f);
}

TEST_F(HidingTest, ANewSensitivityTakesEffectAtTheNextHiding) {
    Enter();
    rig.fpc->Hide();
    // The hiding place keeps the value it read when hiding began, so a change of the setting shows
    // only after coming out and hiding again.
    Settings::SetFloat("Sensitivity", 20.0f);
    EXPECT_FLOAT_EQ(place->sensitivity, 10.0f);
    rig.fpc->UnHide();
    rig.fpc->Hide();
    EXPECT_FLOAT_EQ(place->sensitivity, 20.0f);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// Hiding does not move the player: a body walking through the hiding place (the enemy, a kinematic
// capsule as tall as the enemy's), or a loose item dropped on it, leaves the hidden player where
// it hid, and it comes out there.
TEST_F(HidingTest, AHiddenPlayersBodyIsNotPushed) {
    rig.player->transform().SetPosition({10, 1, 10});
    // Lets the body come to rest before its position is recorded, so that settling is not taken
    // for a push.
    rig.Frames(5);
    Enter();
    rig.fpc->Hide();
    ASSERT_TRUE(rig.fpc->isHidden);
    const glm::vec3 hidAt = rig.player->transform().position();
    GameObject* walker = GameObject::Create("Walker");
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 2.15f;
    // Half the height, so the capsule stands with its lower end at the walker's own position, on y
    // = 0.
    capsule->center = {0, 1.075f, 0};
    capsule->Refresh();
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Walks from x = 8 to x = 12 in 61 positions, about 0.07 m apart and one frame each, passing
    // through the player at x = 10. Small steps keep it overlapping the body for many frames
    // instead of jumping past it.
    for (int i = 0; i <= 60; ++i) {
        walker->transform().SetPosition({8.0f + i * (4.0f / 60.0f), 0.0f, 10.1f});
        rig.Frames(1);
    }
    rig.Item("Crate", hidAt + glm::vec3(0, 1.5f, 0), "Untagged", 0.5f);
    rig.Frames(60);
    EXPECT_LT(glm::distance(rig.player->transform().position(), hidAt), 0.01f);
    rig.fpc->UnHide();
    rig.Frames(2);
    // Only x and z are compared here; once the player is out of hiding, its height may change.
    EXPECT_LT(glm::distance(glm::vec2(rig.player->transform().position().x, rig.player->transform().position().z),
                            glm::vec2(hidAt.x, hidAt.z)),
              0.01f);
}

}  // namespace
}  // namespace qm::test
