#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// A two-storey house built in code: a 12 x 8 m ground floor (top at y = 0), an upper floor over
// x in [7, 12] with its top at y = 3, and a straight flight of fifteen 0.2 m steps along +X
// (x from 2.5 to 7, z from 0 to 1.5) joining them.
class NavHouse : public ::testing::Test {
public:
    static constexpr float kUpper = 3.0f;

protected:
    NavHouse() {
        world.runtime().AddSystem(std::make_unique<PhysicsWorld>());
        nav = &world.runtime().AddSystem(std::make_unique<NavSystem>());
        // One cache for the whole program: each distinct house is baked once.
        static TempDir cache;
        nav->cacheFolders = {cache.path()};
        nav->storeFolder = cache.path();
    }

    GameObject* Block(const std::string& name, glm::vec3 min, glm::vec3 max, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition((min + max) * 0.5f);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = max - min;
        box->Refresh();
        return o;
    }

    void BuildHouse() {
        Block("Ground", {0, -0.2f, 0}, {12, 0, 8});
        Block("Upper", {7, kUpper - 0.2f, 0}, {12, kUpper, 8});
        for (int i = 0; i < 15; ++i)
            Block("Step", {2.5f + 0.3f * i, 0, 0}, {2.5f + 0.3f * (i + 1), 0.2f * (i + 1), 1.5f});
    }

    NavMeshAgent* MakeAgent(glm::vec3 at) {
        GameObject* o = GameObject::Create("Agent");
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }

    void Seconds(float s) {
        int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.runtime().Frame(1.0f / 60.0f);
    }

    TestWorld world;
    NavSystem* nav = nullptr;
};

}  // namespace qm::test
