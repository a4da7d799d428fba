/*
 * Describes the capsule as a ShapeDesc from its unscaled fields, and registers them and isTrigger
 * by name.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace qm {

ShapeDesc CapsuleCollider::LocalShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center;
    d.radius = radius;
    // Total height: radius 0.5 and height 2 leave a straight middle of 1.
    d.height = height;
    return d;
}

}  // namespace qm

using qm::CapsuleCollider;
QM_COMPONENT(CapsuleCollider, r.Field<glm::vec3>("center", &CapsuleCollider::center)
                                  .Field("radius", &CapsuleCollider::radius)
                                  .Field("height", &CapsuleCollider::height)
                                  .Field<bool>("isTrigger", &CapsuleCollider::isTrigger));
