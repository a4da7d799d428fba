#include "engine/physics/RayFilter.h"

#include "engine/physics/SceneActor.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace qm {

RayFilter::RayFilter(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
    : ClosestRayResultCallback(from, to), mask(mask), hitTriggers(hitTriggers) {
    // Mesh colliders are one-sided, like the boxes a ray starting inside does not hit.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
}

bool RayFilter::needsCollision(btBroadphaseProxy* proxy) const {
    const SceneActor* a = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!a || (a->trigger && !hitTriggers)) return false;
    return (a->layerBits & mask) != 0;
}

btScalar RayFilter::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const SceneActor* a = ActorOf(result.m_collisionObject);
    // Bullet names the child of a compound in the triangle index of the shape info.
    int child = (a->compound && result.m_localShapeInfo) ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ShapePart* part = a->PartAt(child);
    if (!part || !(mask & (1u << (part->layer & 31)))) return m_closestHitFraction;
    colliderId = part->colliderId;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace qm
