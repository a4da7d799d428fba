#pragma once

#include "engine/object/Component.h"
#include "engine/render/PrimitiveMesh.h"

#include <vector>

#include <glm/glm.hpp>

namespace qm {

// Draws one primitive shape (see PrimitiveShape for the unit sizes) scaled, turned and placed by
// its object's transform, while active and enabled. A matte material: lit by the ambient level
// and the frame's lights; emissive adds the colour times that strength unlit, so 1 shows the full
// colour in the dark. Colours with alpha below 1 draw blended after the opaque ones.
class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec4 color{1.0f};
    float emissive = 0.0f;  // 0 = matte
    // A faint warm glow, strongest at the outline as seen from the camera, added on top of the
    // lit colour (0 = none, 1 = clearly seen in the dark): marks things the player can take.
    float rim = 0.0f;

    // Every active and enabled mesh renderer.
    static const std::vector<MeshRenderer*>& all();
    // World-space box around the drawn shape.
    void WorldBounds(glm::vec3& boxMin, glm::vec3& boxMax) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qm
