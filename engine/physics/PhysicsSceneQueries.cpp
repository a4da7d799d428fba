// Queries and debug drawing of PhysicsScene.

#include <algorithm>
#include <cmath>

#include "engine/physics/DebugDraw.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSceneImpl.h"
#include "engine/physics/RayFilter.h"
#include "engine/physics/SweepFilter.h"

namespace qm {

namespace {

// "No limit" still needs an end point; nothing in a level is this far away.
constexpr float kFarthest = 10000.0f;

// Turns a caller's direction and range into a unit vector and a finite length; false means there
// is nothing to cast. The tests are negated comparisons so that NaN fails them as well. For
// example, dir (0, 0, 5) with an infinite maxDistance gives (0, 0, 1) and 10000.
bool Direction(const glm::vec3& dir, float maxDistance, glm::vec3& unit, float& length) {
    float len = glm::length(dir);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    unit = dir / len;
    length = std::min(maxDistance, kFarthest);
    return true;
}

// Penetrations of a probe shape with solid colliders, pushing the probe out.
class PenetrationCollector : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCollector(const btCollisionObject* probe, uint32_t mask, std::span<const uint32_t> ignored,
                         std::vector<PhysicsScene::Penetration>& out)
        : probe(probe), mask(mask), ignored(ignored), out(out) {}

    // Rejects whole actors before Bullet computes contacts for them. The parts of one actor can
    // lie on different layers, so passing here is not enough: addSingleResult tests the layer of
    // the part actually touched.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const SceneActor* a = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!a || a->trigger || (a->layerBits & mask) == 0) return false;
        return std::find(ignored.begin(), ignored.end(), a->id) == ignored.end();
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are still a small gap apart; only a negative
        // distance is real overlap.
        if (cp.getDistance() >= 0) return 0;
        // The probe can arrive as either object of the pair. Its side decides which index names
        // the other actor's part and whether the normal has to be flipped to push the probe out.
        bool probeIsA = w0->getCollisionObject() == probe;
        const SceneActor* other = ActorOf(probeIsA ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other) return 0;
        const ShapePart* part = other->PartAt(probeIsA ? index1 : index0);
        // Masking with 31 keeps the shift within the 32 bits of the mask, so layer 33 is tested as
        // bit 1.
        if (!part || !(mask & (1u << (part->layer & 31)))) return 0;
        // The normal on B points from B toward A.
        btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Overlap is a negative distance, so it is negated: -0.02 becomes a depth of 0.02 m.
        out.push_back({part->colliderId, ToGlm(n), -cp.getDistance()});
        return 0;
    }

private:
    const btCollisionObject* probe;
    uint32_t mask;
    // A view of the caller's array, which has to outlive the collector.
    std::span<const uint32_t> ignored;
    std::vector<PhysicsScene::Penetration>& out;
};

// Collects Bullet's wireframes into our line list.
class LineCollector : public btIDebugDraw {
public:
    explicit LineCollector(DebugLines& lines) : lines(lines) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override {
        lines.Add(ToGlm(from), ToGlm(to), glm::vec4(ToGlm(colour), 1.0f));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    // debugDrawWorld asks for this mode to decide what to draw. With setDebugMode left empty it
    // stays at wireframes.
    int getDebugMode() const override { return DBG_DrawWireframe; }

private:
    DebugLines& lines;
};

SceneHit MakeHit(uint32_t colliderId, const btCollisionObject* object, const btVector3& point,
                 const btVector3& normal, float distance) {
    SceneHit hit;
    hit.colliderId = colliderId;
    // The object must belong to a scene actor, since the result of ActorOf is used unchecked.
    hit.actorId = ActorOf(object)->id;
    hit.point = ToGlm(point);
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    btVector3 n = normal.length2() > 0 ? normal.normalized() : normal;
    hit.normal = ToGlm(n);
    hit.distance = distance;
    return hit;
}

}  // namespace

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, uint32_t mask,
                           bool hitTriggers, SceneHit& hit) const {
    glm::vec3 unit;
    float length;
    if (!Direction(dir, maxDistance, unit, length)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayFilter cb(from, to, mask, hitTriggers);
    impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    // Bullet gives the hit as a fraction of the segment: 0.25 on an 8 m ray is a distance of 2 m.
    hit = MakeHit(cb.colliderId, cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                  cb.m_closestHitFraction * length);
    return true;
}

bool PhysicsScene::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir, float maxDistance,
                              uint32_t mask, bool hitTriggers, SceneHit& hit,
                              std::span<const uint32_t> ignoredActors) const {
    glm::vec3 unit;
    float length;
    if (!Direction(dir, maxDistance, unit, length) || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    SweepFilter cb(from, to, mask, hitTriggers, ignoredActors);
    // Only the sphere's centre moves from one end to the other, so the distance reported below is
    // the centre's travel, not the distance to the contact point. A 0.5 m sphere sent straight at
    // a wall 3 m away reports about 2.5 m.
    impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
    if (!cb.hasHit()) return false;
    hit = MakeHit(cb.colliderId, cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                  cb.m_closestHitFraction * length);
    return true;
}

bool PhysicsScene::SweepCapsule(float radius, float height, const glm::vec3& from, const glm::vec3& to,
                                uint32_t mask, std::span<const uint32_t> ignoredActors, SceneHit& hit) const {
    glm::vec3 delta = to - from;
    float length = glm::length(delta);
    // Without a real move there is no direction to sweep along; overlap at rest is the business of
    // CapsulePenetrations.
    if (!(length > 1e-7f)) return false;
    // height is the full height, caps included, while Bullet wants the length between the cap
    // centres: 1.8 with radius 0.3 gives 1.2. A height below two radii gives 0, which leaves a
    // sphere.
    btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
    btVector3 a = ToBt(from), b = ToBt(to);
    SweepFilter cb(a, b, mask, false, ignoredActors, true);
    impl->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), a),
                                btTransform(btQuaternion::getIdentity(), b), cb, 0.0f);
    if (!cb.hasHit()) return false;
    hit = MakeHit(cb.colliderId, cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                  cb.m_closestHitFraction * length);
    return true;
}

// Tests the capsule where it stands, without a sweep. Results are appended to out, so a caller
// that reuses the vector has to clear it first.
void PhysicsScene::CapsulePenetrations(float radius, float height, const glm::vec3& center, uint32_t mask,
                                       std::span<const uint32_t> ignoredActors,
                                       std::vector<Penetration>& out) const {
    btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
    // A temporary object that is never added to the world. The collector recognises it by address,
    // so the same object must go to both the collector and contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PenetrationCollector cb(&probe, mask, ignoredActors, out);
    impl->world.contactTest(&probe, cb);
}

void PhysicsScene::DrawDebug(DebugLines& lines) {
    LineCollector drawer(lines);
    impl->world.setDebugDrawer(&drawer);
    impl->world.debugDrawWorld();
    // The drawer lives on this function's stack, so the world must let go of it before returning.
    impl->world.setDebugDrawer(nullptr);
}

}  // namespace qm
