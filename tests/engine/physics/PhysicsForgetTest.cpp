/*
 * Runs a table of make and destroy pairs through one physics world and checks that nothing stays
 * behind. Each case builds an object, steps so the world has worked with it, notes its collider id
 * and weak lifetime tokens, destroys it and steps again. The id must then find no collider and the
 * tokens must have expired.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace qm::test {
namespace {

// The world keeps its tables of colliders and bodies for the living only: once a collider or a
// body is destroyed nothing in it still holds the component, so memory does not grow with every
// scene that comes and goes.
class PhysicsForgetTest : public PhysicsFixture {
public:
    using PhysicsFixture::MakeBody;
    using PhysicsFixture::MakeBox;
};

struct Going {
    const char* what;
    // Plain function pointers, so the lambdas capture nothing and get the fixture as an argument;
    // the makers they call have to be public for that.
    GameObject* (*make)(PhysicsForgetTest&);
    void (*destroy)(GameObject& obj);
};

TEST_F(PhysicsForgetTest, DestroyedCollidersAndBodiesAreLetGoOf) {
    const Going cases[] = {
        {"static box, object destroyed",
         [](PhysicsForgetTest& f) {
             return f.MakeBox("wall", {0, 0, 0}, {1, 1, 1});
         },
         [](GameObject& o) { GameObject::Destroy(&o); }},
        {"trigger, object destroyed at once",
         [](PhysicsForgetTest& f) {
             return f.MakeBox("zone", {0, 0, 0}, {1, 1, 1}, true);
         },
         [](GameObject& o) { GameObject::DestroyImmediate(&o); }},
        {"body, object destroyed",
         [](PhysicsForgetTest& f) {
             return &f.MakeBody("crate", {0, 2, 0})->gameObject();
         },
         [](GameObject& o) { GameObject::Destroy(&o); }},
        {"disabled collider, component destroyed",
         [](PhysicsForgetTest& f) {
             GameObject* o = f.MakeBox("door", {0, 0, 0}, {1, 1, 1});
             o->GetComponent<Collider>()->SetEnabled(false);
             return o;
         },
         [](GameObject& o) { GameObject::Destroy(o.GetComponent<Collider>()); }},
        {"inactive object destroyed",
         [](PhysicsForgetTest& f) {
             GameObject* o = &f.MakeBody("shard", {0, 2, 0})->gameObject();
             o->SetActive(false);
             return o;
         },
         [](GameObject& o) { GameObject::Destroy(&o); }},
    };
    for (const Going& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* obj = c.make(*this);
        Steps(2);
        // Weak pointers, because a shared one would itself keep the lifetime alive and the check
        // below could not pass.
        std::vector<std::weak_ptr<Lifetime>> tokens;
        // The id has to be read now, as the collider may be gone once destroy has run.
        uint32_t id = obj->GetComponent<Collider>()->colliderId();
        for (const auto& comp : obj->Components()) tokens.push_back(comp->LifetimeToken());
        c.destroy(*obj);
        Steps(2);
        EXPECT_EQ(physics->FindCollider(id), nullptr);
        for (const auto& t : tokens) EXPECT_TRUE(t.expired()) << "a destroyed component is still held";
    }
}

}  // namespace
}  // namespace qm::test
