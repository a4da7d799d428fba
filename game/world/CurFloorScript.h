#pragma once

#include "engine/object/Component.h"

// A trigger volume covering one storey: records the storey the player or the enemy last
// entered. Leaving changes nothing, so a space no volume covers keeps the last number.
class CurFloorScript : public qm::Component {
public:
    int floorNumber = 1;

    void OnTriggerEnter(qm::Collider& other) override;
};
