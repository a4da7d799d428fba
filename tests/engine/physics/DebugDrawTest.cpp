#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace qm {
namespace {

using test::PhysicsFixture;

TEST_F(PhysicsFixture, WireframesAreCollectedOnlyWhenSwitchedOn) {
    MakeBox("Crate", {0, 5, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_FALSE(physics->debugDraw);
    EXPECT_TRUE(physics->debugLines().empty());
    physics->debugDraw = true;
    Steps(1);
    ASSERT_FALSE(physics->debugLines().empty());
    // The box's twelve edges lie on its faces, 0.5 m from its centre in two axes.
    int onBox = 0;
    for (const DebugLine& l : physics->debugLines().lines()) {
        glm::vec3 m = (l.from + l.to) * 0.5f - glm::vec3(0, 5, 0);
        onBox += std::abs(std::abs(m.x) + std::abs(m.y) + std::abs(m.z) - 1.0f) < 0.02f;
    }
    EXPECT_GE(onBox, 12);
}

}  // namespace
}  // namespace qm
