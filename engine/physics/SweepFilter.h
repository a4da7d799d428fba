#pragma once

// Internal to the physics service: includes Bullet.

#include <cstdint>
#include <span>

#include <btBulletCollisionCommon.h>

namespace qm {

// Closest hit of a swept shape (sphere cast, the mover's capsule) with our layer mask and
// trigger policy. Surfaces the sweep moves away from are never hits. A query does not report
// shapes it starts in (their contact is at distance 0); the mover, which must never pass
// through a wall it already touches, keeps those contacts (`blockAtStart`).
class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepFilter(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers,
                std::span<const uint32_t> ignoredActors = {}, bool blockAtStart = false);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    uint32_t colliderId = 0;

private:
    uint32_t mask;
    bool hitTriggers;
    std::span<const uint32_t> ignored;
    bool blockAtStart;
    btVector3 direction;
    btScalar length;
};

}  // namespace qm
