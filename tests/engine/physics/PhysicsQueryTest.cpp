/*
 * Casts rays and spheres through the static Physics interface at objects built by the fixture, and
 * checks what each hit names and when a change to an object shows up in queries. Activation,
 * enabling and SyncTransforms must take effect without a step. Plain writes to a layer or a first
 * move are given PhysicsWorld::kStillEvery steps before the next query. The trigger cases change a
 * global setting, so they also depend on each test starting from its default.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace qm {
namespace {

using test::PhysicsFixture;

class RaycastHits : public PhysicsFixture {};

TEST_F(RaycastHits, NameTheColliderItsObjectAndTheObjectOwningTheBody) {
    // A crate with a body whose collider sits on a child object, and a bare wall behind it.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0, 0, 3});
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* lid = MakeBox("Lid", {0, 0, 3}, {1, 1, 1});
    // Lid and crate both stand at z = 3, and the distance of 2.5 expected below is 3 minus half
    // the lid's depth. The lid must therefore keep its world position when it gets a parent; read
    // as a local offset, it would end up at z = 6.
    lid->transform().SetParent(&crate->transform());
    MakeBox("Wall", {0, 0, 8}, {4, 4, 1});
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), lid);
    EXPECT_EQ(hit.rigidbody, rb);
    // With a body involved, transform() gives the body's object, while gameObject() still names
    // the child that carries the collider. Without a body, as with the wall below, the two agree.
    EXPECT_EQ(hit.transform(), &crate->transform());
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);

    // Starts at z = 5, past the lid's far face at 3.5, so the wall is the only thing ahead.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform(), &hit.gameObject()->transform());
}

TEST_F(RaycastHits, FollowTheObjectsLayerWhenItChanges) {
    GameObject* box = MakeBox("Box", {0, 0, 3}, {1, 1, 1}, false, 31);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, 1u << 31));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, ~(1u << 31)));
    box->layer = Layers::IgnoreRaycast;
    // The layer is a plain field, so the write itself tells the world nothing; the steps give it
    // time to notice.
    Steps(PhysicsWorld::kStillEvery);
    // The default mask leaves out IgnoreRaycast, so the box is missed here and found again only
    // with AllLayers.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Layers::AllLayers));
}

TEST_F(RaycastHits, FollowObjectsMovedByCodeAndActivation) {
    GameObject* box = MakeBox("Box", {0, 0, 3}, {1, 1, 1});
    RaycastHit hit;
    // No step has run yet, so a new collider has to be open to queries as soon as it is made.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box->transform().SetPosition({5, 0, 3});
    Steps(PhysicsWorld::kStillEvery);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    box->SetActive(false);
    // No step lies between switching the object or its collider and the query, so both changes
    // must act at once.
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
}

// The global trigger setting and the per-query override.
struct TriggerQueryCase {
    const char* name;
    bool global;
    QueryTriggerInteraction query;
    // True when the nearer trigger, "Volume", should stop the cast; false when the cast should go
    // through it to "Wall".
    bool hitsTrigger;
};
class TriggerQueries : public PhysicsFixture, public ::testing::WithParamInterface<TriggerQueryCase> {};

TEST_P(TriggerQueries, MeetTriggersAsTheSettingAndOverrideSay) {
    const TriggerQueryCase& c = GetParam();
    MakeBox("Volume", {0, 0, 3}, {2, 2, 1}, true);
    MakeBox("Wall", {0, 0, 6}, {2, 2, 1});
    // The GlobalOff case sets this to false, so the check also requires the setting to be back at
    // its default when the next case begins.
    EXPECT_TRUE(Physics::queriesHitTriggers()) << "on by default";
    Physics::SetQueriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Layers::DefaultRaycastLayers, c.query));
    EXPECT_EQ(hit.gameObject()->name, c.hitsTrigger ? "Volume" : "Wall");
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, Physics::Infinity,
                                    Layers::DefaultRaycastLayers, c.query));
    EXPECT_EQ(hit.gameObject()->name, c.hitsTrigger ? "Volume" : "Wall");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TriggerQueries,
    ::testing::Values(TriggerQueryCase{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, true},
                      TriggerQueryCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, false},
                      TriggerQueryCase{"IgnoreOverridesOn", true, QueryTriggerInteraction::Ignore, false},
                      TriggerQueryCase{"CollideOverridesOff", false, QueryTriggerInteraction::Collide, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastHits, GroundProbeFromInsideTheBodyFindsTheFloor) {
    // The player's ground probe: a sphere of the capsule's radius cast down from the body's
    // centre, which lies inside the body's own collider.
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0, 1, 0});
    auto* s = body->AddComponent<SphereCollider>();
    s->radius = 0.6f;
    // Writing radius only changes the field; Refresh() follows so that the collider is rebuilt
    // with 0.6 before the cast.
    s->Refresh();
    RaycastHit hit;
    // The sphere's centre starts at y = 1 and stops at 0.5, one radius above the floor's top at 0,
    // so it travels 0.5 of the 1.0 allowed.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 1.0f, Layers::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Floor");
    EXPECT_NEAR(hit.distance, 0.5f, 0.01f);
    EXPECT_GT(hit.normal.y, 0.99f);

    // Named as the caster, the body's own colliders (and what it carries below the centre) are
    // left out; the floor is found just the same.
    GameObject* carried = MakeBox("Carried", {0, 0.3f, 0}, {0.4f, 0.1f, 0.4f});
    // The carried box has its top at y = 0.35, and the cast sphere's lowest point starts at 0.5.
    // It is met after 0.15, well before the floor at 0.5, unless the caster's transform rules out
    // its children too.
    carried->transform().SetParent(&body->transform());
    Steps(1);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 1.0f, Layers::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Carried") << "without a caster everything below counts";
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 1.0f, Layers::AllLayers,
                                    QueryTriggerInteraction::Ignore, &body->transform()));
    EXPECT_EQ(hit.gameObject()->name, "Floor");
    EXPECT_NEAR(hit.distance, 0.5f, 0.01f);
}

TEST_F(RaycastHits, MovedPiecesOfTheHouseAreFollowedEveryStepAfterTheirFirstMove) {
    GameObject* leaf = MakeBox("Leaf", {0, 0, 3}, {1, 1, 1});
    leaf->transform().SetPosition({1, 0, 3});
    // The first move of a still object may take up to kStillEvery steps to be seen; after that a
    // single step has to do, as the loop below checks.
    Steps(PhysicsWorld::kStillEvery);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));
    // Each move is 1 m and the box reaches 0.5 m to either side, so a ray at the new x would miss
    // a collider left at the old one.
    for (float x : {2.0f, 3.0f, 4.0f}) {
        leaf->transform().SetPosition({x, 0, 3});
        Steps(1);
        EXPECT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit)) << x;
    }
    // Physics::SyncTransforms takes anything moved at once.
    GameObject* shelf = MakeBox("Shelf", {-5, 0, 3}, {1, 1, 1});
    shelf->transform().SetPosition({-8, 0, 3});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({-8, 0, 0}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace qm
