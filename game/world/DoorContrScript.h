#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Animator;
}

// A door of the house: open or shut through its animation parameter "OpenDoor", and locked or
// unlocked for the player (a lock on it clears isUnlocked until it is opened).
class DoorContrScript : public qm::Component {
public:
    bool isOpen = false;
    bool isUnlocked = true;  // the player's door button is offered only when set
    qm::Ref<qm::Animator> anim;

    void Start() override;

    void OpenDoor();
    void CloseDoor();
};
