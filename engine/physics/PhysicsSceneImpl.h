#pragma once

// Internal to the physics service: the Bullet side of PhysicsScene.

#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/SceneActor.h"

namespace qm {

// Which pairs the broadphase keeps: static-vs-static never; two solids only when one of them is
// simulated (nothing else needs a contact response); a trigger with anything that moves.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Bullet's own pools of contact manifolds and pair algorithms. Its defaults (4,096 of each,
// 5 MiB written at start) are for worlds far busier than a house, whose steps keep a few dozen
// pairs; past the pool Bullet takes blocks from our allocator, which recycles them.
inline btDefaultCollisionConstructionInfo HousePools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct PhysicsScene::Impl {
    btDefaultCollisionConfiguration config{HousePools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter pairFilter;
    TriggerTracker tracker;
    std::unordered_map<uint32_t, std::unique_ptr<SceneActor>> actors;
    std::vector<SceneActor*> dynamics;  // simulated actors, for the moved list
    uint32_t nextId = 1;
    float stepTime = 0.02f;

    Impl();
    SceneActor* Find(uint32_t id) const;
    SceneActor* FindDynamic(uint32_t id) const;
    // Puts flags, mass and activation of the body in line with the actor's kind; the body must
    // be out of the world.
    void Configure(SceneActor& a);
    void Add(SceneActor& a);
    void Remove(SceneActor& a);
    void Reinsert(SceneActor& a);
    void ApplyDynamics(SceneActor& a);
    float Damping(float perSecond) const;
};

}  // namespace qm
