/*
 * A collider that offers its centre and radius as a sphere.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace qm {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc LocalShape() const override;
};

}  // namespace qm
