#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Rigidbody;
}

class DoorContrScript;

// A lock hanging on a locked door. Opening it unlocks the door; the lock drops off, stops being
// a lock target at once and is gone 4.7 s later.
class LockControl : public qm::Component {
public:
    qm::Ref<DoorContrScript> door;    // nearest on this object or above, taken at start
    qm::Ref<qm::Rigidbody> lockBody;  // kinematic until opened

    void Start() override;

    void OpenLock();
};
