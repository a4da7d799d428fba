#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimDriver.h"
#include "engine/object/Ref.h"

namespace qm {

// A walking figure's body (a child: `body`, or the first child): it bobs with each stride,
// higher the faster the float parameter "WalkSpeed", and sways from side to side while the bool
// parameter "Dizzy" is true.
class FigureDriver : public AnimDriver {
public:
    Ref<Transform> body;
    float bobPerSpeed = 0.02f;     // metres of bob per metre per second of walking speed
    float stridesPerMetre = 0.7f;
    float swayAngle = 15.0f;       // degrees of sideways lean while dizzy
    float swayRate = 0.8f;         // sways per second
    std::string speedParameter = "WalkSpeed";
    std::string dizzyParameter = "Dizzy";

    void Advance(float dt) override;

private:
    Transform* Body();
    bool captured = false;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float stridePhase = 0.0f;
    float swayPhase = 0.0f;
    float dizziness = 0.0f;  // 0..1, eases in and out
    bool atRest = true;
};

}  // namespace qm
