/*
 * Reports which storey the enemy and the player stand on to the minimap's two static floor fields.
 * Entering the trigger only lists a collider; Update then tests its feet against the box each
 * frame, and the floor is written when the feet pass from outside to inside. Leaving writes
 * nothing, so the last floor entered stands.
 */
#include "game/world/CurFloorScript.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameVocabulary.h"
#include "game/world/MinimapCameraScript.h"

using namespace qm;

namespace {

// Above the sole, so feet standing on a floor are inside that storey's volume even where the
// volume starts a few centimetres above the floor.
constexpr float kAnkleHeight = 0.25f;

bool Tracked(const GameObject& o) {
    return o.CompareTag(vocab::TagEnemy) || o.CompareTag(vocab::TagPlayer);
}

}  // namespace

glm::vec3 CurFloorScript::FeetOf(const Collider& body) {
    const ShapeDesc shape = body.LocalShape();
    // Box height is the default and the other shapes replace it. An upright capsule 1.8 high at
    // scale 1 has half 0.9, so the point lies 0.65 below its centre, 0.25 above the sole.
    float half = shape.size.y * 0.5f;
    if (shape.kind == ShapeKind::Capsule) half = shape.height * 0.5f;
    if (shape.kind == ShapeKind::Sphere) half = shape.radius;
    const glm::vec3 centre = body.transform().TransformPoint(body.center);
    return centre - glm::vec3(0.0f, half * body.transform().lossyScale().y - kAnkleHeight, 0.0f);
}

bool CurFloorScript::Contains(const glm::vec3& point) const {
    const auto* box = GetComponent<BoxCollider>();
    if (!box) return false;
    // Compared in the volume's own space, so its rotation and scale count. A box 4 high accepts
    // local heights from -2 to 2, edges included.
    const glm::vec3 local = transform().InverseTransformPoint(point) - box->center;
    const glm::vec3 half = box->size * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void CurFloorScript::Follow(Body& body) {
    const Collider* c = body.collider.get();
    if (!c) return;
    const bool inside = Contains(FeetOf(*c));
    // Writing only on the change lets overlapping volumes agree: the one the feet entered last
    // wins.
    if (inside && !body.feetInside) {
        const GameObject& o = c->gameObject();
        if (o.CompareTag(vocab::TagEnemy)) MinimapCameraScript::enemyFloor = floorNumber;
        if (o.CompareTag(vocab::TagPlayer)) MinimapCameraScript::playerFloor = floorNumber;
    }
    body.feetInside = inside;
}

void CurFloorScript::OnTriggerEnter(Collider& other) {
    if (!Tracked(other.gameObject())) return;
    // One entry per collider, so a repeated enter keeps its feetInside state.
    for (Body& b : bodies)
        if (b.collider == &other) return;
    bodies.push_back({&other, false});
    Follow(bodies.back());
}

void CurFloorScript::OnTriggerExit(Collider& other) {
    // Also drops entries whose collider is gone, which could not match by address.
    std::erase_if(bodies, [&](const Body& b) { return !b.collider || b.collider == &other; });
}

void CurFloorScript::Update() {
    // The trigger reports a body once, perhaps when just its head is inside; the feet may follow
    // later without another event.
    for (Body& b : bodies) Follow(b);
}

QM_COMPONENT(CurFloorScript, r.Field("floorNumber", &CurFloorScript::floorNumber))
