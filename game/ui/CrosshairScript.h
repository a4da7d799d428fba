#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The crosshair at the centre of view: a plain mark, and a wider one while something under it
// can be used, which is while the player shows one of the context buttons (take, door, lock,
// hide, switch on or off).
class CrosshairScript : public qm::Component {
public:
    std::vector<qm::Ref<qm::GameObject>> usableButtons;  // any of them shown: something to use
    qm::Ref<qm::GameObject> plainMark;
    qm::Ref<qm::GameObject> usableMark;

    void Update() override;
    bool showsUsable() const { return usable; }

private:
    bool usable = false;
};
