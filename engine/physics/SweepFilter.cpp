/*
 * Keeps the closest hit of a swept shape that passes the layer, trigger and ignore rules, with its
 * collider's id. Whole actors are rejected first, then each contact by its own part; a rejected
 * contact returns the current closest fraction, so the search goes on unchanged.
 */
#include "engine/physics/SweepFilter.h"

#include <algorithm>

#include "engine/physics/SceneActor.h"

namespace qm {

namespace {
// Sweeps that begin touching a shape report it at (almost) no distance travelled.
constexpr btScalar kStartContact = 1e-4f;
}  // namespace

SweepFilter::SweepFilter(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers,
                         std::span<const uint32_t> ignoredActors, bool blockAtStart)
    : ClosestConvexResultCallback(from, to),
      mask(mask),
      hitTriggers(hitTriggers),
      ignored(ignoredActors),
      blockAtStart(blockAtStart) {
    btVector3 d = to - from;
    length = d.length();
    // A sweep of no length gets a zero direction, which makes the facing test below reject every
    // contact.
    direction = length > 0 ? d / length : btVector3(0, 0, 0);
}

bool SweepFilter::needsCollision(btBroadphaseProxy* proxy) const {
    const SceneActor* a = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!a || (a->trigger && !hitTriggers)) return false;
    if ((a->layerBits & mask) == 0) return false;
    return std::find(ignored.begin(), ignored.end(), a->id) == ignored.end();
}

btScalar SweepFilter::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const SceneActor* a = ActorOf(result.m_hitCollisionObject);
    int child = (a->compound && result.m_localShapeInfo) ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ShapePart* part = a->PartAt(child);
    if (!part || !(mask & (1u << (part->layer & 31)))) return m_closestHitFraction;
    // The fraction is turned into distance first: 0.00004 of a 2 unit sweep is 0.00008, within
    // kStartContact, so it is skipped.
    if (!blockAtStart && result.m_hitFraction * length <= kStartContact) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    // Surfaces the sweep leaves or slides along do not block it, so a shape already touching a
    // wall can move away.
    if (n.dot(direction) >= 0) return m_closestHitFraction;
    colliderId = part->colliderId;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace qm
