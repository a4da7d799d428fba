/*
 * Steers the player to an object frame by frame, and aims the view at points. Construction plans a
 * list of corners; each Advance then measures the distance left, passes corners already reached,
 * turns the body to the next one and pushes the forward axis. Arriving does not release that axis,
 * so the caller must use StopMoving when the walk ends.
 */
#include "game/bot/BotWalk.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/VirtualInput.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"

using namespace qm;

namespace {

constexpr float kCornerReached = 0.35f;
constexpr float kStuckSeconds = 3.0f;

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Turns the player through its own look object, so the next look step keeps the direction.
void FaceYaw(FirstPersonController& p, float yawDegrees) {
    p.m_MouseLook.m_CharacterTargetRot = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    p.transform().SetLocalRotation(p.m_MouseLook.m_CharacterTargetRot);
}

}  // namespace

BotWalk::BotWalk(FirstPersonController& player, GameObject& to) : target(&to) {
    distance = HorizontalDistance(player.transform().position(), to.transform().position());
    Plan(player.transform().position(), to.transform().position());
}

void BotWalk::Plan(const glm::vec3& from, const glm::vec3& to) {
    corners.clear();
    next = 0;
    auto* nav = Runtime::Get().GetSystem<NavSystem>();
    glm::vec3 a, b;
    bool complete = false;
    // Both ends are first moved onto the mesh, within the given search distances. If there is no
    // mesh or either end finds no place on it, the walk is a straight line to the object.
    if (nav && nav->hasMesh() && nav->SamplePosition(from, a, 2.0f) && nav->SamplePosition(to, b, 3.0f))
        nav->mesh().FindPath(a, b, corners, complete);
    // It also keeps the list from ever being empty, which Advance relies on when it reads
    // corners[next].
    corners.push_back(to);  // the last stretch goes to the object itself
}

BotWalk::State BotWalk::Advance(FirstPersonController& p, float stopAt, float dt) {
    // A pick-up the player walked into is gone: it was reached.
    if (!target || !target->activeInHierarchy()) return State::Arrived;
    const glm::vec3 pos = p.transform().position();
    const glm::vec3 goal = target->transform().position();
    distance = HorizontalDistance(pos, goal);
    if (distance <= stopAt) return State::Arrived;
    // Progress means beating the best distance by over 5 cm: from 4.00 m, 3.97 m does not reset
    // the timer, so jitter against a wall still counts as stuck.
    if (distance < best - 0.05f) {
        best = distance;
        sinceProgress = 0.0f;
    } else {
        sinceProgress += dt;
    }
    // Stuck on a corner: plan again from here.
    if (sinceProgress > kStuckSeconds) {
        sinceProgress = 0.0f;
        // A detour may lead away from the object first, so progress is measured afresh from here.
        best = distance;
        Plan(pos, goal);
    }
    while (next + 1 < corners.size() && HorizontalDistance(pos, corners[next]) < kCornerReached) ++next;
    const glm::vec3 corner = corners[next];
    // With x before z, yaw 0 faces +z and a corner straight along +x gives 90 degrees.
    FaceYaw(p, glm::degrees(std::atan2(corner.x - pos.x, corner.z - pos.z)));
    VirtualInput::SetAxis(vocab::AxisHorizontal, 0.0f);
    VirtualInput::SetAxis(vocab::AxisVertical, 1.0f);
    return State::Walking;
}

void BotWalk::StopMoving() {
    VirtualInput::SetAxis(vocab::AxisVertical, 0.0f);
    VirtualInput::SetAxis(vocab::AxisHorizontal, 0.0f);
}

glm::vec3 BotWalk::AimPoint(const GameObject& o) {
    // The collider's centre is in local space, hence the transform.
    if (const Collider* c = o.GetComponent<Collider>()) return o.transform().TransformPoint(c->center);
    return o.transform().position();
}

void BotWalk::FacePoint(FirstPersonController& p, const glm::vec3& target) {
    Transform* eye = p.playerCamera ? &p.playerCamera->transform() : &p.transform();
    glm::vec3 d = target - eye->position();
    FaceYaw(p, glm::degrees(std::atan2(d.x, d.z)));
    if (!p.playerCamera) return;
    float pitch = glm::degrees(std::atan2(d.y, glm::length(glm::vec2(d.x, d.z))));
    // The sign is flipped because a positive turn about x tips the view down: a point 1 m up and 1
    // m ahead gives -45 degrees.
    p.m_MouseLook.m_CameraTargetRot = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
    p.playerCamera->transform().SetLocalRotation(p.m_MouseLook.m_CameraTargetRot);
}
