#pragma once

// Internal to the physics service: includes Bullet.

#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace qm {

// Closest ray hit that honours our layer mask (per collider, also inside compounds) and the
// trigger policy, and remembers which collider it hit.
class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    uint32_t colliderId = 0;

private:
    uint32_t mask;
    bool hitTriggers;
};

}  // namespace qm
