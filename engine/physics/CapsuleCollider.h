#pragma once

#include "engine/physics/Collider.h"

namespace qm {

// Upright capsule (along the object's Y axis).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // caps included
    ShapeDesc LocalShape() const override;
};

}  // namespace qm
