/*
 * Turns trigger contacts of enemy-tagged colliders into OpenDoor and CloseDoor calls on the door
 * found in Start; with no door, contacts do nothing.
 */
#include "game/world/EnemyOpenDoor.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameVocabulary.h"
#include "game/world/DoorContrScript.h"

using namespace qm;

void EnemyOpenDoor::Start() {
    door = GetComponentInChildren<DoorContrScript>();
}

void EnemyOpenDoor::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(vocab::TagEnemy) || !door) return;
    door->OpenDoor();
}

void EnemyOpenDoor::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(vocab::TagEnemy) || !door) return;
    door->CloseDoor();
}

// No field is registered: Start looks the door up itself.
QM_COMPONENT(EnemyOpenDoor)
