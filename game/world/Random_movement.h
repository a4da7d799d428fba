#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

// A prop that drifts for ever in one horizontal direction, drawn at random when it starts.
class Random_movement : public qm::Component {
public:
    // Unit length, horizontal; in the prop's own axes, since each step moves along them.
    glm::vec3 heading{0.0f, 0.0f, 1.0f};

    void Start() override;
    void FixedUpdate() override;
};
