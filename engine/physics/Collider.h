#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/physics/ShapeDesc.h"

namespace qm {

class Rigidbody;

// A collision shape on an object: the house's walls and floors (no body), the shapes of a
// rigid body (the body on this object or the nearest parent), or a trigger volume. It takes
// part in physics while it and its object are active; its object's layer is its layer.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape in the object's frame

    // The body whose shapes include this collider (or that carries this trigger), if any.
    Rigidbody* attachedRigidbody() const;
    // Applies shape fields (size, radius, centre, trigger flag) changed at run time. A change
    // of the object's layer is picked up on its own at the next physics step.
    void Refresh();

    // The shape in the object's own frame, before scaling.
    virtual ShapeDesc LocalShape() const = 0;
    // Triangles of the collider in world space, appended (for the navigation bake). Spheres and
    // capsules give their bounding box.
    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

    uint32_t colliderId() const { return state.id; }
    bool inWorld() const { return state.registered; }

protected:
    virtual bool isMover() const { return false; }

private:
    friend class PhysicsWorld;
    // Bookkeeping of the physics world.
    struct State {
        uint32_t id = 0;
        uint32_t slot = 0;           // its entry in the world's per-step watch list
        uint32_t actor = 0;          // own actor, or the body's when this is one of its shapes
        Rigidbody* body = nullptr;   // attached body
        bool registered = false;
        bool trigger = false;
        glm::vec3 scale{1.0f};
        ShapeDesc placed;            // shape as last given to the world (in the actor's frame)
    } state;
};

}  // namespace qm
