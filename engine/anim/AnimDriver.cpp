/*
 * Keeps a driver listed with the AnimSystem while it is enabled, and finds the Animator it reads.
 */
#include "engine/anim/AnimDriver.h"

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"

namespace qm {

namespace {
AnimSystem* Anim() { return Runtime::Exists() ? Runtime::Get().GetSystem<AnimSystem>() : nullptr; }
}  // namespace

AnimDriver::~AnimDriver() {
    if (registered)
        if (AnimSystem* s = Anim()) s->Remove(*this);
}

void AnimDriver::OnEnable() {
    if (AnimSystem* s = Anim()) {
        s->Add(*this);
        // Set only when a system took the driver; otherwise the next OnEnable tries again.
        registered = true;
    }
}

void AnimDriver::OnDisable() {
    if (!registered) return;
    if (AnimSystem* s = Anim()) s->Remove(*this);
    registered = false;
}

Animator* AnimDriver::FindAnimator(Transform* fallback) {
    if (animatorRef) return animatorRef.get();
    Animator* a = GetComponent<Animator>();
    if (!a && fallback) a = fallback->gameObject().GetComponent<Animator>();
    // A miss stores null, so the next call searches again, perhaps with another fallback.
    animatorRef = a;
    return a;
}

}  // namespace qm
