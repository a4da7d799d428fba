#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"

namespace qm {
class GameObject;
}
class FirstPersonController;

// Steering for the scripted player: turns the player's body through its own look object and
// pushes the movement axis forward along a navigation-mesh path to an object, planning again
// from where it stands when it makes no progress.
class BotWalk {
public:
    enum class State { Walking, Arrived };

    BotWalk(FirstPersonController& player, qm::GameObject& target);
    // One frame of the walk: arrived when within stopAt metres of the object on the ground plane.
    State Advance(FirstPersonController& player, float stopAt, float dt);
    // Metres still to go on the ground plane, as of the last frame.
    float remaining() const { return distance; }
    // Lets go of the movement axes.
    static void StopMoving();

    // Turns the player (body yaw, camera pitch) so the screen centre rests on the point.
    static void FacePoint(FirstPersonController& player, const glm::vec3& target);
    // Where to aim at an object: the middle of its collider when it has one, else its pivot.
    static glm::vec3 AimPoint(const qm::GameObject& o);

private:
    void Plan(const glm::vec3& from, const glm::vec3& to);

    qm::Ref<qm::GameObject> target;
    std::vector<glm::vec3> corners;
    size_t next = 0;
    float best = 1e9f;
    float sinceProgress = 0.0f;
    float distance = 0.0f;
};
