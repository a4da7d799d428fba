/*
 * Checks who hears a trigger volume, how often and when. Visitors that fall, are placed by code or
 * walk through must give one enter, and one leave if they go out again, on both sides. Static
 * colliders must give none, and a visitor or volume that vanishes must give its leave at once.
 * Each case attaches ContactLog components before stepping the world, then compares their counts.
 * The last case turns this round and carries the trigger itself past a static box.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace qm {
namespace {

using test::ContactLog;
using test::PhysicsFixture;

// Moves the mover along +X every fixed step.
class Stroller : public Component {
public:
    glm::vec3 velocity{3, 0, 0};
    // At 3 units a second and 0.02 s a step this is 0.06 a step, so 150 steps cover 9 units: from
    // x -3 to 6, well past a volume that ends at x 1.
    void FixedUpdate() override { GetComponent<CharacterController>()->Move(velocity * Time::deltaTime()); }
};

enum class Visitor { FallingBody, KinematicBody, Mover };

class TriggerVisits : public PhysicsFixture, public ::testing::WithParamInterface<Visitor> {
protected:
    // The volume spans x and z from -1 to 1 and y from 0 to 2, standing on the floor's top at y 0.
    // The floor touches its underside but must not show up in the log.
    void SetUp() override {
        MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        volume = MakeBox("Volume", {0, 1, 0}, {2, 2, 2}, true);
        volumeLog = volume->AddComponent<ContactLog>();
    }
    GameObject* volume = nullptr;
    ContactLog* volumeLog = nullptr;
};

TEST_P(TriggerVisits, BothSidesHearOneEnterAndOneLeave) {
    GameObject* visitor = nullptr;
    switch (GetParam()) {
        case Visitor::FallingBody: {
            // Falls from y 4 through the volume's top at y 2 and rests with its centre near 0.25,
            // still inside. That is why this visitor has no leave.
            Rigidbody* rb = MakeBody("Visitor", {0, 4, 0});
            visitor = &rb->gameObject();
            break;
        }
        case Visitor::KinematicBody: {
            Rigidbody* rb = MakeBody("Visitor", {-3, 1, 0});
            rb->SetIsKinematic(true);
            visitor = &rb->gameObject();
            break;
        }
        case Visitor::Mover: {
            visitor = GameObject::Create("Visitor");
            visitor->transform().SetPosition({-3, 1.1f, 0});
            auto* cc = visitor->AddComponent<CharacterController>();
            cc->radius = 0.3f;
            cc->height = 2.0f;
            cc->Refresh();
            visitor->AddComponent<Stroller>();
            break;
        }
    }
    // Attached before the first step, so the log can't miss the enter.
    auto* visitorLog = visitor->AddComponent<ContactLog>();
    for (int i = 0; i < 150; ++i) {
        // Nothing else moves a kinematic body, so it is placed before each step. It goes from x -3
        // to 4.45 by 0.05; with a half width of 0.25 it meets the volume around x -1.25 and is
        // clear of it after 1.25.
        if (GetParam() == Visitor::KinematicBody) visitor->transform().SetPosition({-3.0f + i * 0.05f, 1, 0});
        Steps(1);
    }
    if (GetParam() == Visitor::FallingBody) {
        // It came to rest inside: in, and never out.
        EXPECT_EQ(volumeLog->Count("Visitor", true), 1);
        EXPECT_EQ(volumeLog->Count("Visitor", false), 0);
        EXPECT_EQ(visitorLog->Count("Volume", true), 1);
        EXPECT_EQ(visitorLog->Count("Volume", false), 0);
        return;
    }
    // The total shows that nothing but the visitor was heard, and guards the index into the list
    // below.
    ASSERT_EQ(volumeLog->triggers.size(), 2u);
    EXPECT_EQ(volumeLog->Count("Visitor", true), 1);
    EXPECT_EQ(volumeLog->Count("Visitor", false), 1);
    EXPECT_TRUE(volumeLog->triggers[0].entered);
    ASSERT_EQ(visitorLog->triggers.size(), 2u);
    EXPECT_EQ(visitorLog->Count("Volume", true), 1);
    EXPECT_EQ(visitorLog->Count("Volume", false), 1);
}

INSTANTIATE_TEST_SUITE_P(Visitors, TriggerVisits,
                         ::testing::Values(Visitor::FallingBody, Visitor::KinematicBody, Visitor::Mover),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Visitor::FallingBody: return "FallingBody";
                                 case Visitor::KinematicBody: return "KinematicBody";
                                 default: return "Mover";
                             }
                         });

// Neither object has a Rigidbody or a mover, so their full overlap gives no callback in 20 steps.
TEST_F(PhysicsFixture, StaticCollidersInsideATriggerNeverCount) {
    GameObject* volume = MakeBox("Volume", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = volume->AddComponent<ContactLog>();
    MakeBox("Shelf", {0, 0, 0}, {1, 1, 1});
    Steps(20);
    EXPECT_TRUE(log->triggers.empty());
}

// Something resting inside a trigger goes away: both sides hear the leave at that moment.
enum class Departure { Deactivate, Destroy, DisableCollider, DeactivateVolume };

class LeavingByVanishing : public PhysicsFixture, public ::testing::WithParamInterface<Departure> {};

TEST_P(LeavingByVanishing, DeliversLeaveToBothSidesAtOnce) {
    GameObject* volume = MakeBox("Volume", {0, 0, 0}, {3, 3, 3}, true);
    auto* volumeLog = volume->AddComponent<ContactLog>();
    Rigidbody* rb = MakeBody("Item", {0, 0, 0});
    // Without gravity the item stays in the middle of the volume, so only the departure below can
    // end the contact.
    rb->SetUseGravity(false);
    GameObject* item = &rb->gameObject();
    auto* itemLog = item->AddComponent<ContactLog>();
    // The enter has to be delivered first; without it there would be no contact for the departure
    // to end.
    Steps(2);
    ASSERT_EQ(volumeLog->Count("Item", true), 1);

    switch (GetParam()) {
        case Departure::Deactivate: item->SetActive(false); break;
        case Departure::Destroy: GameObject::DestroyImmediate(item); break;
        case Departure::DisableCollider: item->GetComponent<BoxCollider>()->SetEnabled(false); break;
        case Departure::DeactivateVolume: volume->SetActive(false); break;
    }
    // No step runs between the departure and this check, so the leave must come from within the
    // call above.
    EXPECT_EQ(volumeLog->Count("Item", false), 1);
    // Destroying the item destroys the log attached to it, so itemLog may not be read in that
    // case.
    if (GetParam() != Departure::Destroy) {
        EXPECT_EQ(itemLog->Count("Volume", false), 1);
    }
    // Later steps must not report the same leave again, nor a new enter.
    Steps(3);
    EXPECT_EQ(volumeLog->Count("Item", false), 1) << "no second leave";
    EXPECT_EQ(volumeLog->Count("Item", true), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingByVanishing,
                         ::testing::Values(Departure::Deactivate, Departure::Destroy, Departure::DisableCollider,
                                           Departure::DeactivateVolume),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Departure::Deactivate: return "Deactivate";
                                 case Departure::Destroy: return "Destroy";
                                 case Departure::DisableCollider: return "DisableCollider";
                                 default: return "DeactivateVolume";
                             }
                         });

TEST_F(PhysicsFixture, TriggerCarriedByAKinematicBodyMeetsTheHouse) {
    // The enemy's stun volume: a trigger on a kinematic body walking past a static box and
    // passing a thrown item.
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition({-4, 1, 0});
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    enemy->AddComponent<CapsuleCollider>();  // its body, inside its own volume
    auto* stun = enemy->AddComponent<CapsuleCollider>();
    stun->isTrigger = true;
    stun->Refresh();
    auto* log = enemy->AddComponent<ContactLog>();
    MakeBox("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    // Walks from x -4 to 3.9 in steps of 0.1, so the crate at x 0 is met and left behind within
    // the 80 steps.
    for (int i = 0; i < 80; ++i) {
        enemy->transform().SetPosition({-4.0f + i * 0.1f, 1, 0});
        Steps(1);
    }
    EXPECT_EQ(log->Count("Crate", true), 1);
    EXPECT_EQ(log->Count("Crate", false), 1);
    // The solid capsule overlaps the trigger all the way, so an enter for it would raise the total
    // above the crate's two entries.
    EXPECT_EQ(log->triggers.size(), 2u) << "never its own body";
}

}  // namespace
}  // namespace qm
