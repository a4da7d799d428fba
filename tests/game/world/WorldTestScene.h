/*
 * Gives tests a world in which physics, silent audio and settings are already in place. The
 * constructor hands the systems to the world's runtime and keeps plain pointers to physics and
 * settings; MakeBox and MakeItem then add colliders and bodies, and Frames or Seconds lets time
 * pass. The store also serves the static Settings until the fixture is destroyed.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// A headless world with physics, silent audio and a settings store, and helpers that build the
// pieces of a house in code.
class WorldFixture : public ::testing::Test {
protected:
    explicit WorldFixture(uint64_t seed = 1) : world(seed) {
        physics = &world.runtime().AddSystem(std::make_unique<PhysicsWorld>());
        world.runtime().AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>()));
        settings = &world.runtime().AddSystem(std::make_unique<SettingsStore>(world.dataDir()));
        Settings::Use(settings);
    }
    // This body runs before the members are destroyed, so Settings lets go of the store while the
    // world that owns it still exists.
    ~WorldFixture() override { Settings::Use(nullptr); }

    GameObject* MakeBox(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                        bool trigger = false, Transform* parent = nullptr, int layer = 0) {
        GameObject* o = GameObject::Create(name, parent);
        o->layer = layer;  // before the collider joins the world
        o->transform().SetPosition(pos);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        // Size and trigger flag were changed after the box was added, so Refresh has to come after
        // them.
        box->Refresh();
        return o;
    }

    // A small ball with a body, tagged "Pick" unless told otherwise.
    Rigidbody* MakeItem(const glm::vec3& pos, bool gravity = true, const std::string& tag = "Pick",
                        const std::string& name = "Item") {
        GameObject* o = GameObject::Create(name);
        o->tag = tag;
        o->transform().SetPosition(pos);
        auto* ball = o->AddComponent<SphereCollider>();
        // The ball is 0.3 across; as in MakeBox, the size is set before Refresh.
        ball->radius = 0.15f;
        ball->Refresh();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        return rb;
    }

    void Frames(int n) { world.Frames(n); }
    void Seconds(double s) { world.Seconds(s); }

    TestWorld world;
    PhysicsWorld* physics = nullptr;
    SettingsStore* settings = nullptr;
};

}  // namespace qm::test
