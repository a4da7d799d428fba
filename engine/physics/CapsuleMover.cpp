#include "engine/physics/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"

namespace qm {

namespace {
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 3;
constexpr float kMinMove = 1e-5f;
}  // namespace

struct CapsuleMover::Pass {
    const MoverShape* shape = nullptr;
    uint32_t mask = 0;
    std::span<const uint32_t> ignored;
    glm::vec3 center{0.0f};
    float startBottom = 0.0f;  // lowest point of the capsule before the move
    CollisionFlags flags = CollisionFlags::None;
    bool steepLanding = false;
    std::vector<MoverContact>* contacts = nullptr;  // the caller's list
    size_t firstContact = 0;                        // this move's contacts start here
};

bool CapsuleMover::Walkable(const Pass& pass, const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(pass.shape->slopeLimit)) - 1e-4f;
}

bool CapsuleMover::StandsOn(const Pass& pass, const SceneHit& hit) const {
    if (Walkable(pass, hit.normal)) return true;
    // The round bottom resting on the edge of a stair reports the edge's slanted normal; the
    // surface just past the contact, away from the capsule's axis, tells a stair from a slope.
    // An edge above the step offset is a ledge it may not climb.
    if (hit.point.y > pass.startBottom + pass.shape->stepOffset + 0.01f) return false;
    glm::vec3 outward(hit.point.x - pass.center.x, 0.0f, hit.point.z - pass.center.z);
    float len = glm::length(outward);
    outward = len > 1e-5f ? outward / len : glm::vec3(0.0f);
    glm::vec3 origin = hit.point + outward * 0.01f + kUp * 0.05f;
    SceneHit surface;
    return scene.Raycast(origin, -kUp, 0.1f, pass.mask, false, surface) && Walkable(pass, surface.normal);
}

void CapsuleMover::Record(Pass& pass, const SceneHit& hit, const glm::vec3& dir, float moved) const {
    std::vector<MoverContact>& list = *pass.contacts;
    for (size_t i = pass.firstContact; i < list.size(); ++i)
        if (list[i].colliderId == hit.colliderId) return;
    list.push_back({hit.colliderId, hit.point, hit.normal, dir, moved});
}

float CapsuleMover::Sweep(Pass& pass, const glm::vec3& delta, SceneHit& hit, bool& touched) const {
    float len = glm::length(delta);
    touched = false;
    if (len < kMinMove) return 0.0f;
    glm::vec3 dir = delta / len;
    const MoverShape& s = *pass.shape;
    // Probe a skin width further than the move: a surface just past its end is touched too,
    // and Bullet misses contacts that fall exactly on the end of a sweep.
    glm::vec3 probe = delta + dir * s.skinWidth;
    if (!scene.SweepCapsule(s.radius, s.height, pass.center, pass.center + probe, pass.mask, pass.ignored, hit)) {
        pass.center += delta;
        return len;
    }
    touched = true;
    // Stop where the gap to the surface, measured along its normal, is the skin width.
    float facing = std::max(-glm::dot(dir, hit.normal), 0.05f);
    float allowed = std::clamp(hit.distance - s.skinWidth / facing, 0.0f, len);
    pass.center += dir * allowed;
    return allowed;
}

void CapsuleMover::Depenetrate(Pass& pass) const {
    // Kept between moves (movers are made per move), so pushing out of a wall allocates nothing.
    thread_local std::vector<PhysicsScene::Penetration> found = [] {
        std::vector<PhysicsScene::Penetration> room;
        room.reserve(16);
        return room;
    }();
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        found.clear();
        scene.CapsulePenetrations(pass.shape->radius, pass.shape->height, pass.center, pass.mask, pass.ignored,
                                  found);
        if (found.empty()) return;
        auto deepest = std::max_element(found.begin(), found.end(),
                                        [](const auto& a, const auto& b) { return a.depth < b.depth; });
        pass.center += deepest->normal * (deepest->depth + pass.shape->skinWidth * 0.5f);
    }
}

void CapsuleMover::RunPass(Pass& pass, const glm::vec3& horizontal, float dy, float stepUp) const {
    SceneHit hit;
    bool touched = false;

    // Up: the rise asked for, plus the step offset that lets it walk onto a ledge.
    float rise = std::max(dy, 0.0f) + stepUp;
    float climbed = 0.0f;
    if (rise > kMinMove) {
        float moved = Sweep(pass, kUp * rise, hit, touched);
        if (touched) {
            Record(pass, hit, kUp, moved);
            if (dy > 0.0f && moved < dy - 1e-4f) pass.flags |= CollisionFlags::Above;
        }
        climbed = std::max(0.0f, moved - std::max(dy, 0.0f));
    }

    // Along: slide off walls, follow walkable slopes.
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMove; ++i) {
        glm::vec3 dir = glm::normalize(remaining);
        float moved = Sweep(pass, remaining, hit, touched);
        if (!touched) break;
        Record(pass, hit, dir, moved);
        remaining = dir * (glm::length(remaining) - moved);
        glm::vec3 n = hit.normal;
        if (Walkable(pass, n)) {
            remaining -= n * glm::dot(remaining, n);
            continue;
        }
        pass.flags |= n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides;
        glm::vec3 flat(n.x, 0.0f, n.z);
        if (glm::length(flat) < 1e-4f) break;
        flat = glm::normalize(flat);
        remaining -= flat * glm::dot(remaining, flat);
    }

    // Down: back by the step taken, plus the fall asked for.
    float drop = climbed + std::max(-dy, 0.0f);
    if (drop > kMinMove) {
        float moved = Sweep(pass, -kUp * drop, hit, touched);
        if (touched) {
            Record(pass, hit, -kUp, moved);
            if (StandsOn(pass, hit)) {
                pass.flags |= CollisionFlags::Below;
            } else {
                pass.flags |= CollisionFlags::Sides;
                pass.steepLanding = true;
            }
        }
    }
}

CollisionFlags CapsuleMover::Move(glm::vec3& center, const glm::vec3& displacement, const MoverShape& shape,
                                  bool canStep, uint32_t mask, std::span<const uint32_t> ignoredActors,
                                  std::vector<MoverContact>& contacts) const {
    Pass start;
    start.shape = &shape;
    start.mask = mask;
    start.ignored = ignoredActors;
    start.center = center;
    start.contacts = &contacts;
    start.firstContact = contacts.size();
    Depenetrate(start);
    start.startBottom = start.center.y - shape.height * 0.5f;

    glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    float stepUp = canStep && glm::length(horizontal) > kMinMove ? std::max(shape.stepOffset, 0.0f) : 0.0f;
    Pass pass = start;
    RunPass(pass, horizontal, displacement.y, stepUp);
    // A step that lands on a slope too steep to stand on would let it climb that slope: redo the
    // move without stepping.
    if (stepUp > 0.0f && pass.steepLanding) {
        contacts.resize(start.firstContact);
        pass = start;
        RunPass(pass, horizontal, displacement.y, 0.0f);
    }
    center = pass.center;
    return pass.flags;
}

}  // namespace qm
