/*
 * Describes the box as a ShapeDesc from its unscaled center and size, and registers those fields
 * and isTrigger by name.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace qm {

ShapeDesc BoxCollider::LocalShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = center;
    d.size = size;
    return d;
}

}  // namespace qm

using qm::BoxCollider;
QM_COMPONENT(BoxCollider, r.Field<glm::vec3>("center", &BoxCollider::center).Field("size", &BoxCollider::size)
                              .Field<bool>("isTrigger", &BoxCollider::isTrigger));
