/*
 * Start finds the player and the enemy's arrow by name and hides both markers. LateUpdate then
 * compares the two static storey numbers to choose a marker, and afterwards places the camera and
 * the heading marker. The steps run in that order, so a missing marker or a needed but missing
 * arrow also holds back the camera.
 */
#include "game/world/MinimapCameraScript.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameVocabulary.h"

using namespace qm;

void MinimapCameraScript::Start() {
    // By name, not tag: the player object is "Player" in every level.
    GameObject* player = GameObject::Find(vocab::ObjPlayer);
    playerTransform = player ? &player->transform() : nullptr;
    enemyArrow = GameObject::Find(vocab::ObjEnemyArrow);
    if (!enemyAboveMarker) return;
    enemyAboveMarker->SetActive(false);
    if (!enemyBelowMarker) return;
    enemyBelowMarker->SetActive(false);
}

// A missing reference ends the frame's work where it is met, like every scene reference here.
void MinimapCameraScript::LateUpdate() {
    if (!enemyAboveMarker) return;
    // With the player on 1 and the enemy on 2 this shows the upper marker and the test below hides
    // the lower one; equal numbers hide both.
    if (playerFloor < enemyFloor) {
        enemyAboveMarker->SetActive(true);
        if (!enemyArrow) return;
        enemyAboveMarker->transform().SetPosition(enemyArrow->transform().position());
    } else {
        enemyAboveMarker->SetActive(false);
    }
    if (!enemyBelowMarker) return;
    if (playerFloor > enemyFloor) {
        enemyBelowMarker->SetActive(true);
        if (!enemyArrow) return;
        enemyBelowMarker->transform().SetPosition(enemyArrow->transform().position());
    } else {
        enemyBelowMarker->SetActive(false);
    }
    if (!playerTransform) return;
    // Only the position is written; the rotation stays as it was, which keeps the map from
    // turning.
    transform().SetPosition(playerTransform->position() + glm::vec3(0.0f, cameraHeight, 0.0f));
    if (!playerHeading) return;
    // The body turns with the look (the camera only tilts): its forward is the heading.
    const glm::vec3 forward = playerTransform->forward();
    // Taking x before z measures yaw from +z towards +x: facing +x gives atan2(1, 0), a quarter
    // turn, which matches the rotation about +y below.
    const float yaw = std::atan2(forward.x, forward.z);
    playerHeading->SetPosition(playerTransform->position() + glm::vec3(0.0f, headingHeight, 0.0f));
    playerHeading->SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

QM_COMPONENT(MinimapCameraScript, r.Field("enemyArrow", &MinimapCameraScript::enemyArrow),
             r.Field("enemyAboveMarker", &MinimapCameraScript::enemyAboveMarker),
             r.Field("enemyBelowMarker", &MinimapCameraScript::enemyBelowMarker),
             r.Field("cameraHeight", &MinimapCameraScript::cameraHeight),
             r.Field("playerHeading", &MinimapCameraScript::playerHeading),
             r.Field("headingHeight", &MinimapCameraScript::headingHeight))
