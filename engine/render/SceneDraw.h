#pragma once

#include "engine/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

namespace qm {

// One mesh renderer of the frame as the GL passes see it, gathered once for all cameras.
struct SceneDraw {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float emissive = 0.0f;
    float rim = 0.0f;
    int layer = 0;
    glm::vec3 boundsMin{0.0f};  // world-space box
    glm::vec3 boundsMax{0.0f};
};

}  // namespace qm
