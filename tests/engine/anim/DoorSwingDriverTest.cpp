/*
 * Checks a driver that swings a door leaf about its hinge when the animator's OpenDoor flag
 * changes. The fixture builds hinge, leaf, collider and animator, and each test runs once per door
 * case. Frames advance the swing; the tests then compare the driver's angle and the leaf's
 * position, and cast rays to see that the collider went along.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DoorSwingDriver.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

// A door whose hinge stands at the origin; its 1 m leaf reaches along +X (a collider centred
// half a metre from the hinge). Which object carries the Animator varies.
struct DoorCase {
    const char* name;
    float openAngle;
    float swingTime;
    bool animatorOnLeaf;
};

class DoorSwing : public ::testing::TestWithParam<DoorCase> {
protected:
    DoorSwing() {
        world.runtime().AddSystem(std::make_unique<PhysicsWorld>());
        world.runtime().AddSystem(std::make_unique<AnimSystem>());
        hinge = GameObject::Create("Hinge");
        leaf = GameObject::Create("Leaf", &hinge->transform());
        leaf->transform().SetLocalPosition({0.5f, 1, 0});
        auto* box = leaf->AddComponent<BoxCollider>();
        box->size = {1, 2, 0.05f};
        box->Refresh();
        // The driver always sits on the hinge, so it has to find an animator on its own object as
        // well as one on the child leaf.
        anim = (GetParam().animatorOnLeaf ? leaf : hinge)->AddComponent<Animator>();
        driver = hinge->AddComponent<DoorSwingDriver>();
        driver->openAngle = GetParam().openAngle;
        driver->swingTime = GetParam().swingTime;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame: 0.48 s is 28.8 frames and runs 29.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) world.runtime().Frame(1.0f / 60.0f);
    }
    // Where a ray at 1 m height finds the leaf: straight out along the shut leaf, or along the
    // open one.
    bool LeafAlong(float degrees) {
        // For 0 degrees the ray starts at (0.5, 1, 2) and runs 4 m towards -Z, through the middle
        // of the shut leaf. For 90 degrees it starts at (2, 1, -0.5) and runs towards -X.
        glm::vec3 along = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
        glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), along);
        glm::vec3 origin = along * 0.5f + glm::vec3(0, 1, 0) - across * 2.0f;
        RaycastHit hit;
        return Physics::Raycast(origin, across, hit, 4.0f) && hit.gameObject() == leaf;
    }

    test::TestWorld world;
    GameObject* hinge = nullptr;
    GameObject* leaf = nullptr;
    Animator* anim = nullptr;
    DoorSwingDriver* driver = nullptr;
};

TEST_P(DoorSwing, SwingsOpenAndShutOverTheSwingTimeWithItsCollider) {
    const DoorCase& c = GetParam();
    Seconds(0.1f);
    EXPECT_TRUE(LeafAlong(0.0f));
    anim->SetBool("OpenDoor", true);
    Seconds(c.swingTime * 0.5f);
    // The tolerance is a tenth of the full swing, 9 degrees for a 90 degree door; abs keeps it
    // positive for a door with a negative angle.
    EXPECT_NEAR(driver->angle(), c.openAngle * 0.5f, std::abs(c.openAngle) * 0.1f) << "halfway at half time";
    // Half plus 0.6 makes 1.1 swing times, so the swing is over and the angle must equal the
    // target, without overshoot.
    Seconds(c.swingTime * 0.6f);
    EXPECT_FLOAT_EQ(driver->angle(), c.openAngle);
    glm::vec3 expected = glm::angleAxis(glm::radians(c.openAngle), glm::vec3(0, 1, 0)) * glm::vec3(0.5f, 1, 0);
    EXPECT_NEAR(glm::length(leaf->transform().position() - expected), 0.0f, 1e-4) << "turned about the hinge";
    Seconds(0.05f);  // a physics step after the last move
    EXPECT_TRUE(LeafAlong(c.openAngle));
    EXPECT_FALSE(LeafAlong(0.0f));

    anim->SetBool("OpenDoor", false);
    Seconds(c.swingTime * 1.1f + 0.05f);
    EXPECT_FLOAT_EQ(driver->angle(), 0.0f);
    EXPECT_NEAR(glm::length(leaf->transform().localPosition() - glm::vec3(0.5f, 1, 0)), 0.0f, 1e-5);
    EXPECT_TRUE(LeafAlong(0.0f));
}

TEST_P(DoorSwing, ALeafAtRestIsLeftAlone) {
    Seconds(0.1f);
    // Compares the transform's version, not its pose, after 0.1 s in which the setup can settle.
    uint32_t v = leaf->transform().version();
    Seconds(0.5f);
    EXPECT_EQ(leaf->transform().version(), v);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorSwing,
                         ::testing::Values(DoorCase{"Default", 90.0f, 0.5f, false},
                                           DoorCase{"AnimatorOnLeaf", 90.0f, 0.5f, true},
                                           DoorCase{"OpensTheOtherWay", -110.0f, 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
