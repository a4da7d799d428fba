#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimDriver.h"
#include "engine/object/Ref.h"

namespace qm {

// A hinged door: its object is the hinge; the leaf (a child: `leaf`, or the first child) swings
// about the hinge's vertical axis by `openAngle` over `swingTime` while the bool parameter
// "OpenDoor" is true, and back while it is false. The leaf's colliders, and what hangs on it,
// move with it. The Animator sits on the hinge or on the leaf.
class DoorSwingDriver : public AnimDriver {
public:
    float openAngle = 90.0f;  // degrees; the sign picks the way it opens
    float swingTime = 0.5f;   // seconds from shut to open
    Ref<Transform> leaf;
    std::string parameter = "OpenDoor";

    void Advance(float dt) override;
    // Degrees the leaf stands open now (0 = shut).
    float angle() const { return current; }

private:
    Transform* Leaf();
    bool captured = false;
    glm::vec3 shutPosition{0.0f};
    glm::quat shutRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float current = 0.0f;
};

}  // namespace qm
