#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Button;
}

// The level's control scheme selector: two buttons that store the scheme under "ContrType",
// mark the chosen one and show its look control (the swipe area or the look joystick).
// Each button's first child is its "selected" mark.
class ControlTypeScript : public qm::Component {
public:
    // The running level's copy of "ContrType", read by the look code every frame:
    // 0 = swipe look area, 1 = look joystick. Kept across scene loads, never stored.
    static inline int controlScheme = 0;

    qm::Ref<qm::Button> joystickButton;
    qm::Ref<qm::Button> swipeButton;
    qm::Ref<qm::GameObject> swipeControls;
    qm::Ref<qm::GameObject> joystickControls;

    void Start() override;

    void ChooseSwContr();
    void ChooseJoystContr();
    void ChangeContr();
    void SetActiveContrTypeSign();
    // Hides both look controls after 1.1 s, then shows the stored scheme's after another 1.1 s.
    // Runs may overlap; each ends on the stored scheme, so they agree.
    qm::Sequence ShowSchemeControls();
};
