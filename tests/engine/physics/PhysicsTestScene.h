/*
 * Gives the physics tests their shared scene: a running world with physics added, helpers that
 * make boxes and bodies, and a component that records contacts. A test builds its objects,
 * attaches a log where it wants to listen, advances time with Steps and then reads the log or the
 * poses. Nothing moves between calls to Steps, so a test can change objects and know which step
 * sees the change.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// Hears every trigger and mover callback of its object.
class ContactLog : public Component {
public:
    // Keeps the other object's name, so an entry can still be read after that object is destroyed.
    struct Entry {
        std::string other;
        bool entered;
    };
    std::vector<Entry> triggers;
    std::vector<ControllerColliderHit> hits;
    void OnTriggerEnter(Collider& other) override { triggers.push_back({other.gameObject().name, true}); }
    void OnTriggerExit(Collider& other) override { triggers.push_back({other.gameObject().name, false}); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    int Count(const std::string& other, bool entered) const {
        int n = 0;
        for (const Entry& e : triggers) n += e.other == other && e.entered == entered;
        return n;
    }
};

// A runtime with the physics service; frames of exactly one fixed step.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { physics = &world.runtime().AddSystem(std::make_unique<PhysicsWorld>()); }

    GameObject* MakeBox(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false,
                        int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition(pos);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        // Size and trigger flag are plain fields, so Refresh comes after both are set.
        box->Refresh();
        return o;
    }
    Rigidbody* MakeBody(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(0.5f)) {
        GameObject* o = MakeBox(name, pos, size);
        return o->AddComponent<Rigidbody>();
    }
    // 0.02 s a frame: Steps(50) is one simulated second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.runtime().Frame(0.02f);
    }

    TestWorld world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace qm::test
