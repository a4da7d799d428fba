#pragma once

// Internal to the physics service: includes Bullet.

#include <cstdint>
#include <span>

#include <btBulletCollisionCommon.h>

namespace qm {

// Closest hit of a swept shape (sphere cast, the mover's capsule) with our layer mask and
// trigger policy. Shapes the sweep starts inside are not hits (their contact is at distance 0),
// and neither are surfaces the sweep moves away from.
class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepFilter(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers,
                std::span<const uint32_t> ignoredActors = {});

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    uint32_t colliderId = 0;

private:
    uint32_t mask;
    bool hitTriggers;
    std::span<const uint32_t> ignored;
    btVector3 direction;
    btScalar length;
};

}  // namespace qm
