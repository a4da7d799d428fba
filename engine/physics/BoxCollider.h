#pragma once

#include "engine/physics/Collider.h"

namespace qm {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full extents in the object's frame
    ShapeDesc LocalShape() const override;
};

}  // namespace qm
