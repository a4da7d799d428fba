#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace qm {
class Transform;
}

// Curve-driven camera bob: the camera sways sideways and bobs up and down as the body moves.
// The curve's time advances by one per bob interval of travel (the footstep interval); vertical
// runs verticalToHorizontalRatio times as fast, so with the default two-unit curve the head
// sways once to each side per two steps and dips at every step.
class HeadBob {
public:
    float horizontalBobRange = 0.05f;  // metres either side
    float verticalBobRange = 0.06f;    // metres up and down
    float verticalToHorizontalRatio = 2.0f;
    // Keys (time, value) of one cycle; time runs from the first key to the last, values in -1..1.
    std::vector<glm::vec2> bobCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}};

    // Remembers the camera's rest position and the distance of travel per bob cycle.
    void Setup(const qm::Transform& camera, float bobBaseInterval);
    // Camera local position for this step at the given speed (metres per second); advances the
    // curve by speed x frame time / interval.
    glm::vec3 DoHeadBob(float speed);
    // The curve at time t, wrapped into one cycle; eased between keys.
    float Evaluate(float t) const;

    float cycleX() const { return cyclePositionX; }

private:
    float CurveLength() const;

    glm::vec3 originalPosition{0.0f};
    float interval = 1.0f;
    float cyclePositionX = 0.0f;
    float cyclePositionY = 0.0f;
};
