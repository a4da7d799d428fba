#pragma once

#include "engine/object/Component.h"

// The in-level control scheme selector. controlScheme is the running level's copy of the
// stored "ContrType": 0 = swipe look area, 1 = look joystick.
class ControlTypeScript : public qm::Component {
public:
    static inline int controlScheme = 0;
};
