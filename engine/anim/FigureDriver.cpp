/*
 * Adds a walking bob and a dizzy sway to a body transform, driven by Animator parameters. Advance
 * records the rest pose once, eases the dizziness, then either restores that pose or advances the
 * two phases and builds a new pose from it. Offsets are applied to the recorded pose, not the last
 * one, so they never accumulate.
 */
#include "engine/anim/FigureDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kDizzyEase = 3.0f;  // per second: about a third of a second to lean in or out
}  // namespace

Transform* FigureDriver::Body() {
    if (body) return body.get();
    Transform* first = transform().GetChild(0);
    if (first) body = first;
    return first;
}

void FigureDriver::Advance(float dt) {
    Transform* b = Body();
    if (!b) return;
    Animator* anim = FindAnimator(b);
    if (!anim) return;
    if (!captured) {
        restPosition = b->localPosition();
        restRotation = b->localRotation();
        captured = true;
    }
    // Negative speeds count as standing still, so the stride phase never runs backwards.
    float speed = std::max(0.0f, anim->GetFloat(speedParameter));
    bool dizzy = anim->GetBool(dizzyParameter);
    // With dt 0.1, dizziness changes by 0.3 per call, and the clamp lets it reach exactly 0, which
    // the rest test below depends on.
    dizziness = std::clamp(dizziness + (dizzy ? kDizzyEase : -kDizzyEase) * dt, 0.0f, 1.0f);
    if (speed == 0.0f && dizziness == 0.0f) {
        // The rest pose is written once on coming to a halt; later idle calls leave the transform
        // untouched.
        if (!atRest) {
            b->SetLocalPosition(restPosition);
            b->SetLocalRotation(restRotation);
            atRest = true;
        }
        // The next walk starts with the bob at zero height, so the body does not jump.
        stridePhase = 0.0f;
        return;
    }
    atRest = false;
    // Phases are fractions of a cycle, wrapped to stay small and precise. At speed 2 and 0.7
    // strides per metre, the phase gains 1.4 per second.
    stridePhase = std::fmod(stridePhase + speed * stridesPerMetre * dt, 1.0f);
    swayPhase = std::fmod(swayPhase + swayRate * dt, 1.0f);
    // The absolute sine gives two upward bumps per cycle. At speed 2 and 0.02 bob per speed, the
    // peak is 0.04 at phase 0.25.
    float bob = bobPerSpeed * speed * std::abs(std::sin(stridePhase * kTwoPi));
    // Scaling by dizziness fades the sway in and out: 15 degrees at dizziness 0.5 peaks at 7.5.
    float lean = glm::radians(swayAngle) * dizziness * std::sin(swayPhase * kTwoPi);
    b->SetLocalPosition(restPosition + glm::vec3(0.0f, bob, 0.0f));
    b->SetLocalRotation(glm::angleAxis(lean, glm::vec3(0, 0, 1)) * restRotation);
}

}  // namespace qm

using qm::FigureDriver;
QM_COMPONENT(FigureDriver, r.Field("body", &FigureDriver::body)
                               .Field("bobPerSpeed", &FigureDriver::bobPerSpeed)
                               .Field("stridesPerMetre", &FigureDriver::stridesPerMetre)
                               .Field("swayAngle", &FigureDriver::swayAngle)
                               .Field("swayRate", &FigureDriver::swayRate)
                               .Field("speedParameter", &FigureDriver::speedParameter)
                               .Field("dizzyParameter", &FigureDriver::dizzyParameter));
