/*
 * Turns a bool parameter into a gradual rotation of the leaf. Each Advance finds the leaf and its
 * Animator, records the shut pose once, moves the current angle toward the target and rebuilds the
 * pose from the recorded one. Working from the shut pose keeps rounding errors from piling up over
 * many swings.
 */
#include "engine/anim/DoorSwingDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

Transform* DoorSwingDriver::Leaf() {
    if (leaf) return leaf.get();
    Transform* first = transform().GetChild(0);
    // Cached in the same field a scene can set, so later calls skip the child lookup.
    if (first) leaf = first;
    return first;
}

void DoorSwingDriver::Advance(float dt) {
    Transform* l = Leaf();
    if (!l) return;
    Animator* anim = FindAnimator(l);
    if (!anim) return;
    if (!captured) {
        // The pose the scene gives the leaf is the shut door.
        shutPosition = l->localPosition();
        shutRotation = l->localRotation();
        captured = true;
    }
    float target = anim->GetBool(parameter) ? openAngle : 0.0f;
    if (current == target) return;  // at rest: leave the transform (and its collider) alone
    // 90 degrees over 0.5 s gives 180 degrees per second, so a dt of 0.1 moves 18. The absolute
    // value keeps the rate positive for doors with a negative openAngle.
    float rate = swingTime > 0.0f ? std::abs(openAngle) / swingTime : 1e9f;
    float step = rate * dt;
    // Landing exactly on the target when it is within one step prevents overshoot and lets the
    // equality test above succeed next time.
    current = std::abs(target - current) <= step ? target : current + std::copysign(step, target - current);
    glm::quat turn = glm::angleAxis(glm::radians(current), glm::vec3(0, 1, 0));
    // Turning the position as well as the rotation carries the leaf around its parent's origin: a
    // shut position of (1, 0, 0) becomes (0, 0, -1) at 90 degrees.
    l->SetLocalPosition(turn * shutPosition);
    l->SetLocalRotation(turn * shutRotation);
}

}  // namespace qm

using qm::DoorSwingDriver;
QM_COMPONENT(DoorSwingDriver, r.Field("openAngle", &DoorSwingDriver::openAngle)
                                  .Field("swingTime", &DoorSwingDriver::swingTime)
                                  .Field("leaf", &DoorSwingDriver::leaf)
                                  .Field("parameter", &DoorSwingDriver::parameter));
