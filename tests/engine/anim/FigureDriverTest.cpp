/*
 * Checks a driver that moves a figure's body from animator values: it bobs with WalkSpeed and
 * leans while Dizzy is set. Each test sets a value, runs frames through Watch and judges the
 * largest movement seen, then clears the value and expects the body back at rest.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FigureDriver.h"
#include "engine/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace qm {
namespace {

class Figure : public ::testing::Test {
protected:
    Figure() {
        world.runtime().AddSystem(std::make_unique<AnimSystem>());
        GameObject* enemy = GameObject::Create("Enemy");
        body = GameObject::Create("Body", &enemy->transform());
        body->transform().SetLocalPosition({0, 1, 0});
        anim = enemy->AddComponent<Animator>();
        enemy->AddComponent<FigureDriver>();
    }
    // Highest bob and widest lean over a stretch of frames.
    struct Motion {
        float bob = 0.0f;
        float lean = 0.0f;
    };
    // Advances the world as well as measuring it, so calls follow on from each other, and a call
    // whose result is dropped just lets time pass.
    Motion Watch(float seconds) {
        Motion m;
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            world.runtime().Frame(1.0f / 60.0f);
            // Measured from the rest height of 1. The maximum starts at 0, so a dip below rest is
            // not recorded.
            m.bob = std::max(m.bob, body->transform().localPosition().y - 1.0f);
            glm::vec3 up = body->transform().localRotation() * glm::vec3(0, 1, 0);
            // Rounding can push up.y just past 1, where acos would give NaN; the clamp prevents
            // that.
            m.lean = std::max(m.lean, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
        }
        return m;
    }
    test::TestWorld world;
    GameObject* body = nullptr;
    Animator* anim = nullptr;
};

TEST_F(Figure, BobsInProportionToWalkSpeed) {
    EXPECT_EQ(Watch(1.0f).bob, 0.0f);
    anim->SetFloat("WalkSpeed", 2.0f);
    float slow = Watch(2.0f).bob;
    anim->SetFloat("WalkSpeed", 5.0f);
    float fast = Watch(2.0f).bob;
    EXPECT_GT(slow, 0.01f);
    // Speeds 5 and 2 give a ratio of 2.5; the slack allows for peaks that fall between two sampled
    // frames.
    EXPECT_NEAR(fast / slow, 2.5f, 0.25f);
    EXPECT_EQ(Watch(0.5f).lean, 0.0f) << "no sway while not dizzy";
    anim->SetFloat("WalkSpeed", 0.0f);
    Watch(0.1f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 1.0f) << "back at rest when it stops";
}

TEST_F(Figure, SwaysWhileDizzyAndSettlesAfter) {
    anim->SetBool("Dizzy", true);
    float lean = Watch(2.0f).lean;
    EXPECT_GT(lean, 10.0f);
    EXPECT_LT(lean, 16.0f);
    anim->SetBool("Dizzy", false);
    Watch(1.0f);
    // Compares up vectors because acos near 1 would turn a rounding error of 6e-8 into about 0.02
    // degrees.
    EXPECT_LT(glm::length(body->transform().localRotation() * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 1e-5f);
}

}  // namespace
}  // namespace qm
