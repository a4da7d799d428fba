#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace qm {

class Collider;

// How AddForce reads its vector: a force (newtons, over the next step), an acceleration
// (over the next step, whatever the mass), an impulse (newton-seconds, now) or a velocity change.
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

// A body moved by the simulation (or by code when kinematic), made of the colliders on its
// object and its children. Its pose is written back to the object after every step; code that
// moves the object (position, parent) moves the body. The setters take effect at once; plain
// writes to the fields are picked up at the next step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;           // kg; zero or less reads as a light 0.1 kg
    float drag = 0.0f;           // per second: velocity is divided by (1 + drag * step) each step
    float angularDrag = 0.05f;   // the same for spin
    bool useGravity = true;
    bool isKinematic = false;    // moved only by code; pushes what it meets

    void SetMass(float value);
    void SetDrag(float value);
    void SetAngularDrag(float value);
    void SetUseGravity(bool value);
    void SetIsKinematic(bool value);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    bool inWorld() const { return state.actor != 0; }

private:
    friend class PhysicsWorld;
    void Apply();
    struct State {
        uint32_t actor = 0;
        uint32_t group = 0;  // its actor and its triggers' share it, so they never meet
        uint32_t version = 0;
        std::vector<Collider*> parts;      // its shapes
        std::vector<Collider*> followers;  // triggers it carries
        float mass = 1.0f, drag = 0.0f, angularDrag = 0.05f;  // as applied
        bool useGravity = true, isKinematic = false;
    } state;
};

}  // namespace qm
