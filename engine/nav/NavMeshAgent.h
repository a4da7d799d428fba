#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace qm {

// Walks its object over the navigation mesh toward a destination: accelerates up to `speed`,
// slows so that it stops `stoppingDistance` short of the goal without overshooting, follows the
// mesh up and down stairs, and turns the object toward where it walks. It moves at the
// navigation stage of the frame; fields written during a frame take effect that frame.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // metres per second
    float acceleration = 8.0f;     // metres per second squared
    float angularSpeed = 120.0f;   // degrees per second
    float stoppingDistance = 0.0f; // metres
    float radius = 0.4f;
    float height = 1.8f;
    bool isStopped = false;        // holds still (keeping its destination) while set

    // The destination is snapped onto the mesh; false when no mesh is near it.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return state.target; }
    glm::vec3 velocity() const { return state.velocity; }
    // Along the path; 0 once arrived or without a destination.
    float remainingDistance() const { return state.remaining; }
    bool hasArrived() const { return state.hasTarget && state.arrived; }
    // Puts the agent (and its object) at a point of the mesh at once.
    bool Warp(const glm::vec3& position);
    bool isOnNavMesh() const { return state.crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    struct State {
        int crowdIndex = -1;
        bool registered = false;
        bool hasTarget = false;
        bool arrived = false;
        glm::vec3 target{0.0f};
        glm::vec3 velocity{0.0f};
        float remaining = 0.0f;
        uint32_t version = 0;  // transform version after the agent last moved it
        float maxSpeed = -1.0f, accel = -1.0f, rad = -1.0f, hgt = -1.0f;  // as given to the crowd
    } state;
};

}  // namespace qm
