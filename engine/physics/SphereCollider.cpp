/*
 * Describes a sphere from the component's own fields and registers them by name.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace qm {

// The radius goes out as set, without scale; BuildShape later raises values below 0.001.
ShapeDesc SphereCollider::LocalShape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

}  // namespace qm

using qm::SphereCollider;
QM_COMPONENT(SphereCollider, r.Field<glm::vec3>("center", &SphereCollider::center).Field("radius", &SphereCollider::radius)
                                 .Field<bool>("isTrigger", &SphereCollider::isTrigger));
