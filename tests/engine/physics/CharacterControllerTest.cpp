#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace qm {
namespace {

using test::ContactLog;
using test::PhysicsFixture;

// Walks the mover at a velocity each fixed step, with a gravity-like pull down, and pushes loose
// bodies it touches the way the player does: not when the last move touched only the ground.
class Walker : public Component {
public:
    glm::vec3 velocity{0.0f};
    CollisionFlags last = CollisionFlags::None;
    int pushes = 0;
    void FixedUpdate() override { last = GetComponent<CharacterController>()->Move(velocity * Time::deltaTime()); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (last == CollisionFlags::Below) return;
        Rigidbody* body = hit.collider->attachedRigidbody();
        if (!body || body->isKinematic) return;
        body->AddForceAtPosition(hit.controllerVelocity * 0.1f, hit.point, ForceMode::Impulse);
        ++pushes;
    }
};

class Mover : public PhysicsFixture {
protected:
    void SetUp() override {
        MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        player = GameObject::Create("Player");
        player->transform().SetPosition({0, 1.0f, 0});
        cc = player->AddComponent<CharacterController>();
        cc->radius = 0.5f;
        cc->height = 2.0f;
        cc->skinWidth = 0.02f;
        cc->Refresh();
        walker = player->AddComponent<Walker>();
        log = player->AddComponent<ContactLog>();
    }
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
    Walker* walker = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(Mover, VelocityIsTheActualDisplacementOverTheStep) {
    walker->velocity = {4.2f, -2.0f, 0};
    Steps(1);  // the walker starts
    float x0 = player->transform().position().x;
    Steps(10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(cc->velocity().x, 4.2f, 1e-3);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 1e-3) << "the floor took the downward part";
    EXPECT_NEAR(player->transform().position().x - x0, 10 * 4.2f * 0.02f, 1e-3);
    // Into a wall: blocked, velocity falls to what it really moved.
    MakeBox("Wall", {2, 1, 0}, {0.2f, 2, 4});
    Steps(40);
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below | CollisionFlags::Sides);
    EXPECT_NEAR(cc->velocity().x, 0.0f, 1e-3);
    EXPECT_NEAR(player->transform().position().x, 2.0f - 0.1f - 0.5f - 0.02f, 0.01f);
}

TEST_F(Mover, ContactsReachTheMoversComponentsAfterTheStep) {
    MakeBox("Wall", {1.0f, 1, 0}, {0.2f, 2, 4});
    walker->velocity = {4.2f, -1.0f, 0};
    Steps(20);
    ASSERT_FALSE(log->hits.empty());
    bool wall = false;
    for (const ControllerColliderHit& h : log->hits) {
        if (h.collider->gameObject().name != "Wall") continue;
        wall = true;
        EXPECT_LT(h.normal.x, -0.9f);
        EXPECT_NEAR(h.point.x, 0.9f, 0.02f);
        EXPECT_GT(h.moveDirection.x, 0.9f);
    }
    EXPECT_TRUE(wall);
}

TEST_F(Mover, PushesALooseBoxFromTheSideButNotFromAbove) {
    // A light crate: each push is a tenth of the mover's velocity as an impulse.
    Rigidbody* box = MakeBody("Box", {2, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    box->SetMass(0.2f);
    Steps(30);  // let the box settle
    walker->velocity = {4.2f, -1, 0};
    Steps(50);
    EXPECT_GT(walker->pushes, 0);
    EXPECT_GT(box->transform().position().x, 2.03f) << "pushed along";

    // Standing on top of a box: the mover touches it only below and never pushes it.
    Rigidbody* step = MakeBody("Step", {-5, 0.25f, 0}, {2, 0.5f, 2});
    player->transform().SetPosition({-5, 1.6f, 0});
    walker->velocity = {0, -1, 0};
    walker->pushes = 0;
    Steps(50);
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    EXPECT_EQ(walker->pushes, 0);
    EXPECT_NEAR(step->transform().position().x, -5.0f, 1e-3);
}

// Flags of the moves the player makes, one case each.
struct FlagCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 velocity;
    CollisionFlags expected;
};
class MoverFlags : public Mover, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MoverFlags, LastMoveReportsWhatItTouched) {
    MakeBox("Wall", {3, 2, 0}, {0.2f, 4, 10});
    MakeBox("Ceiling", {-10, 3.5f, 0}, {4, 1, 4});  // underside at y = 3
    player->transform().SetPosition(GetParam().start);
    walker->velocity = GetParam().velocity;
    Steps(60);
    EXPECT_EQ(cc->collisionFlags(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoverFlags,
    ::testing::Values(FlagCase{"StandingStill", {0, 1.02f, 0}, {0, -1, 0}, CollisionFlags::Below},
                      FlagCase{"Walking", {0, 1.02f, 0}, {0, -1, 2}, CollisionFlags::Below},
                      FlagCase{"AgainstAWall", {0, 1.02f, 0}, {4, -1, 0}, CollisionFlags::Below | CollisionFlags::Sides},
                      FlagCase{"FloatingFree", {0, 5, -10}, {0, 0, 1}, CollisionFlags::None},
                      FlagCase{"JumpIntoCeiling", {-10, 1.02f, 0}, {0, 3, 0}, CollisionFlags::Above},
                      FlagCase{"AirborneIntoWall", {0, 2.5f, 0}, {4, 0, 0}, CollisionFlags::Sides}),
    [](const auto& info) { return std::string(info.param.name); });

// What the mover carries (its object's children) never blocks it, from the step it is picked
// up, and blocks it again from the step it is put down: the mover's list of its own colliders
// follows every change of the hierarchy and of the colliders in it, however often it is asked.
// Each carried piece overlaps the capsule, as an item held against the body does.
TEST_F(Mover, ItsOwnChildrenNeverBlockItFromTheStepTheyAreTakenUp) {
    constexpr float kStride = 4.2f * 0.02f;
    GameObject* crate = MakeBox("Crate", {0, 1, 8}, glm::vec3(0.6f));
    GameObject* lid = GameObject::Create("Lid");
    lid->transform().SetParent(&crate->transform());
    lid->transform().SetLocalPosition({-0.6f, 0, 0});
    walker->velocity = {4.2f, -2.0f, 0};
    Steps(3);
    auto walked = [this](int steps) {
        const float from = player->transform().position().x;
        Steps(steps);
        return player->transform().position().x - from;
    };
    crate->transform().SetPosition(player->transform().position() + glm::vec3(0.6f, 0, 0));
    crate->transform().SetParent(&player->transform());
    EXPECT_NEAR(walked(10), 10 * kStride, 0.01f) << "held back by the crate it carries";

    // A collider added to what it already carries is its own at once too.
    auto* box = lid->AddComponent<BoxCollider>();
    box->size = glm::vec3(0.3f);
    box->Refresh();
    EXPECT_NEAR(walked(10), 10 * kStride, 0.01f) << "held back by the lid";

    // Put down (the lid gone first): in its way again.
    GameObject::DestroyImmediate(lid);
    crate->transform().SetParent(nullptr);
    const float crateX = crate->transform().position().x;
    Steps(20);
    EXPECT_LT(player->transform().position().x, crateX - 0.3f - 0.5f + 0.01f) << "walked through the crate put down";
}

TEST_F(Mover, RaysAndTriggersSeeTheMover) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject(), player);
    EXPECT_EQ(hit.collider, cc);
}

}  // namespace
}  // namespace qm
