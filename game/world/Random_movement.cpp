/*
 * Start draws a yaw from the props' random stream and stores it as a direction that FixedUpdate
 * then follows.
 */
#include "game/world/Random_movement.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/object/Transform.h"
#include "engine/platform/RandomStream.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameVocabulary.h"

using namespace qm;

void Random_movement::Start() {
    float angle = RandomStream::For(vocab::RandomProps).Range(0.0f, 360.0f);
    // Turning +z about the vertical keeps it level and of unit length; 90 degrees gives +x.
    heading = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
}

// 0.05 units per physics step: 2.5 units a second at the fixed 0.02 s step.
void Random_movement::FixedUpdate() {
    transform().Translate(heading / 20.0f);
}

QM_COMPONENT(Random_movement)
