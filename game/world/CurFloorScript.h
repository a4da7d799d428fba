#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Collider;
}

// A trigger volume covering one storey: records the storey the player or the enemy last
// entered. What enters is the body's feet, not its capsule: a tall capsule on the stairs reaches
// into the storey above long before its owner stands there, and coming back down it never
// re-enters the volume it never left. Leaving changes nothing, so a space no volume covers (the
// stairs between two storeys) keeps the last number.
class CurFloorScript : public qm::Component {
public:
    int floorNumber = 1;

    void OnTriggerEnter(qm::Collider& other) override;
    void OnTriggerExit(qm::Collider& other) override;
    void Update() override;

    // The point of a body taken as where it stands: a little above the bottom of its collider.
    static glm::vec3 FeetOf(const qm::Collider& body);

private:
    struct Body {
        qm::Ref<qm::Collider> collider;
        bool feetInside = false;
    };
    // Bodies of the player or the enemy touching the volume, with where their feet were.
    void Follow(Body& body);
    bool Contains(const glm::vec3& point) const;

    std::vector<Body> bodies;
};
