/*
 * Casts rays and spheres straight at a PhysicsScene and checks which collider is reported, at what
 * distance and with what normal. The scenes are rows of static boxes whose faces lie at known
 * places, so each expected distance follows from the layout. Layer mask, trigger flag and distance
 * limit each remove candidates, and the nearest one left must win. Shapes that already contain the
 * start of a cast are expected to be passed over.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/PhysicsSceneHelpers.h"

namespace qm {
namespace {

using test::AddStaticBox;
using test::Box;
using test::kNoTurn;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Every layer except 2, the one the first box of the lineup stands on.
constexpr uint32_t kDefaultMask = ~(1u << 2);

// Along +Z from the origin: a box on "Ignore Raycast" (layer 2), a trigger, a box on layer 5 and
// one on layer 31, each 1 m deep with its near face at z = 1.5, 3.5, 5.5 and 7.5.
class RayLineup : public ::testing::Test {
protected:
    // Ids start at 1 because RayCase uses 0 to say that nothing is hit.
    enum : uint32_t { kIgnored = 1, kTrigger = 2, kLayer5 = 3, kLayer31 = 4 };
    void SetUp() override {
        AddStaticBox(scene, kIgnored, {0, 0, 2}, {2, 2, 1}, 2);
        AddStaticBox(scene, kTrigger, {0, 0, 4}, {2, 2, 1}, 0, true);
        AddStaticBox(scene, kLayer5, {0, 0, 6}, {2, 2, 1}, 5);
        AddStaticBox(scene, kLayer31, {0, 0, 8}, {2, 2, 1}, 31);
    }
    PhysicsScene scene;
};

struct RayCase {
    const char* name;
    uint32_t mask;
    bool hitTriggers;
    float maxDistance;
    uint32_t expected;  // 0: nothing
    // Rays start at the origin and run along +Z, so this is also the z of the hit point.
    float distance;
};

class RayMaskTest : public RayLineup, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, HitsTheNearestColliderTheQueryAccepts) {
    const RayCase& c = GetParam();
    SceneHit hit;
    // The direction has length 3 on purpose: distances and the limit must still be in metres.
    // Counted in lengths of the direction, the face at 3.5 would come out as about 1.17.
    bool got = scene.Raycast({0, 0, 0}, {0, 0, 3}, c.maxDistance, c.mask, c.hitTriggers, hit);
    ASSERT_EQ(got, c.expected != 0);
    // On a miss there is nothing to compare, and the contents of hit are not relied on.
    if (!got) return;
    EXPECT_EQ(hit.colliderId, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
}

// The limits of 5.4 and 5.6 bracket the face at 5.5. TriggerOnLayerOutOfMask shows that asking for
// triggers does not override the mask: the trigger is on layer 0 and is skipped. The names may
// hold only letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(RayCase{"DefaultMaskStopsAtTrigger", kDefaultMask, true, kInf, 2, 3.5f},
                      RayCase{"DefaultMaskWithoutTriggers", kDefaultMask, false, kInf, 3, 5.5f},
                      RayCase{"AllLayersSeesIgnoreRaycast", ~0u, false, kInf, 1, 1.5f},
                      RayCase{"OnlyLayer31", 1u << 31, false, kInf, 4, 7.5f},
                      RayCase{"Layer31OutOfMask", kDefaultMask & ~(1u << 5) & ~(1u << 31), false, kInf, 0, 0},
                      RayCase{"TriggerOnLayerOutOfMask", 1u << 5, true, kInf, 3, 5.5f},
                      RayCase{"ShortOfTheBox", kDefaultMask, false, 5.4f, 0, 0},
                      RayCase{"JustReachesTheBox", kDefaultMask, false, 5.6f, 3, 5.5f},
                      RayCase{"ZeroMask", 0u, true, kInf, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayLineup, RayStartingInsideABoxHitsWhatLiesBeyond) {
    SceneHit hit;
    // Starts at the centre of the layer 5 box, which spans z = 5.5 to 6.5.
    ASSERT_TRUE(scene.Raycast({0, 0, 6}, {0, 0, 1}, kInf, ~0u, false, hit));
    EXPECT_EQ(hit.colliderId, kLayer31);
}

TEST_F(RayLineup, ZeroDirectionHitsNothing) {
    SceneHit hit;
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 0}, kInf, ~0u, true, hit));
}

TEST(CompoundRay, MaskIsCheckedPerColliderOfABody) {
    PhysicsScene scene;
    // One kinematic body, two colliders: the front one on layer 3, the back one on layer 4.
    uint32_t body = scene.CreateActor(ActorKind::Kinematic, false,
                                      {Box(10, {1, 1, 1}, 3, {0, 0, -1}), Box(11, {1, 1, 1}, 4, {0, 0, 1})},
                                      {0, 0, 5}, kNoTurn);
    SceneHit hit;
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, kInf, ~0u, true, hit));
    EXPECT_EQ(hit.colliderId, 10u);
    EXPECT_EQ(hit.actorId, body);
    // The boxes sit at z = 4 and z = 6. With only layer 4 accepted, the ray has to go through the
    // front box and reach the back one at 5.5, so rejecting one collider must not reject the whole
    // body.
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, kInf, 1u << 4, true, hit));
    EXPECT_EQ(hit.colliderId, 11u);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3);
}

TEST(MeshRay, HitsTheFrontOfATriangleButNotItsBack) {
    PhysicsScene scene;
    auto mesh = std::make_shared<TriangleMesh>();
    // A floor quad at y = 0 facing up (counter-clockwise seen from above in Bullet's winding).
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles wind the same way. For the first, (v2 - v0) x (v1 - v0) = (10, 0, 10) x (10,
    // 0, 0) = (0, 100, 0), which points up, and the second gives the same. Reversing just one
    // would leave half the quad facing down.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ShapePart p;
    p.colliderId = 7;
    p.shape.kind = ShapeKind::Mesh;
    p.shape.mesh = mesh;
    scene.CreateActor(ActorKind::Static, false, {p}, {0, 1, 0}, kNoTurn);
    SceneHit hit;
    bool down = scene.Raycast({0, 3, 0}, {0, -1, 0}, kInf, ~0u, true, hit);
    bool up = scene.Raycast({0, -3, 0}, {0, 1, 0}, kInf, ~0u, true, hit);
    // Exactly one side is solid, and from above it is the top.
    ASSERT_NE(down, up);
    // Both casts above wrote to the same hit, so the one that succeeded is repeated to be sure the
    // values checked are its own. The height of 1 comes from the actor's position, as the vertices
    // lie at 0.
    ASSERT_TRUE(scene.Raycast(down ? glm::vec3(0, 3, 0) : glm::vec3(0, -3, 0),
                              down ? glm::vec3(0, -1, 0) : glm::vec3(0, 1, 0), kInf, ~0u, true, hit));
    EXPECT_EQ(hit.colliderId, 7u);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3);
}

// Sphere casts: a 1 m cube at the origin and a wall 0.2 m thick with its face at z = 4.
class SphereCastScene : public ::testing::Test {
protected:
    void SetUp() override {
        AddStaticBox(scene, 1, {0, 0, 0}, {1, 1, 1});
        AddStaticBox(scene, 2, {0, 0, 4.1f}, {4, 4, 0.2f});
        AddStaticBox(scene, 3, {0, 0, 2}, {4, 4, 0.5f}, 0, true);
        AddStaticBox(scene, 4, {0.9f, 0, -3}, {0.5f, 4, 0.5f});  // beside a ray along -Z
    }
    PhysicsScene scene;
};

TEST_F(SphereCastScene, StartingInsideAShapeReportsWhatLiesBeyond) {
    SceneHit hit;
    // The sphere of radius 0.3 starts wholly inside the cube, which reaches 0.5 each way, and the
    // trigger at z = 2 is left out by the flag.
    ASSERT_TRUE(scene.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 10.0f, ~0u, false, hit));
    EXPECT_EQ(hit.colliderId, 2u);
    EXPECT_NEAR(hit.distance, 3.7f, 0.02f);  // the centre travels to 0.3 short of the face
    EXPECT_NEAR(hit.point.z, 4.0f, 0.02f);
    EXPECT_LT(hit.normal.z, -0.99f);
}

TEST_F(SphereCastScene, TriggersAreHitOnlyWhenTheQueryAsks) {
    SceneHit hit;
    ASSERT_TRUE(scene.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 10.0f, ~0u, true, hit));
    EXPECT_EQ(hit.colliderId, 3u);
    ASSERT_TRUE(scene.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 10.0f, ~0u, false, hit));
    EXPECT_EQ(hit.colliderId, 2u);
}

TEST_F(SphereCastScene, RadiusCatchesWhatARayPassesBy) {
    SceneHit hit;
    EXPECT_FALSE(scene.Raycast({0, 0, -1}, {0, 0, -1}, 10.0f, ~0u, false, hit));
    // Box 4 begins at x = 0.65, so a ray at x = 0 misses it while a radius of 0.7 reaches it. The
    // sphere also overlaps the cube at the start, being 0.5 from its face, and that overlap must
    // not count as the hit.
    ASSERT_TRUE(scene.SphereCast({0, 0, -1}, 0.7f, {0, 0, -1}, 10.0f, ~0u, false, hit));
    EXPECT_EQ(hit.colliderId, 4u);
}

TEST_F(SphereCastScene, DistanceLimitIsHonoured) {
    SceneHit hit;
    // The wall is touched after 3.7 m of travel, so 3.6 falls short and 3.8 is enough. The limit
    // applies to the centre's path, not to the sphere's front.
    EXPECT_FALSE(scene.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 3.6f, ~0u, false, hit));
    EXPECT_TRUE(scene.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, 3.8f, ~0u, false, hit));
}

}  // namespace
}  // namespace qm
