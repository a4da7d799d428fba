#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// A hiding place (a bed, a closet): its object is the "Bed" trigger volume and its first child
// the camera the player looks through while hidden. That camera turns left and right with the
// look input, every frame, whether or not it is shown.
class HidingCam : public qm::Component {
public:
    qm::Ref<qm::GameObject> hideCamera;  // replaced at start by the first child
    glm::quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float sensitivity = 0.0f;  // read from the settings at each activation

    void Start() override;
    void Update() override;

    void ActivateHideCamera();
    void DisActivateHideCamera();
};
