#pragma once

#include "engine/object/Component.h"

namespace qm {

class Animator;

// A component that poses part of its object from animation parameters, advanced by the
// AnimSystem every frame while it is active.
class AnimDriver : public Component {
public:
    ~AnimDriver() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Advance(float dt) = 0;

protected:
    // The Animator on this object, else on `fallback`'s object (looked up once, kept).
    Animator* FindAnimator(Transform* fallback);

private:
    bool registered = false;
    Ref<Animator> animatorRef;
};

}  // namespace qm
