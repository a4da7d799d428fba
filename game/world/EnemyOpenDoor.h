#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class DoorContrScript;

// A trigger volume around a door that lets the enemy through every door on its path, locked or
// not: it opens the door as the enemy walks in and shuts it as the enemy walks out.
class EnemyOpenDoor : public qm::Component {
public:
    qm::Ref<DoorContrScript> door;  // first on this object or below, taken at start

    void Start() override;
    void OnTriggerEnter(qm::Collider& other) override;
    void OnTriggerExit(qm::Collider& other) override;
};
