#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// A level tile of the main menu shows its padlock while it cannot be pressed (the level is not
// unlocked yet): the menu makes tiles interactable as levels open, and the mark follows.
class LevelTileLock : public qm::Component {
public:
    qm::Ref<qm::GameObject> lockMark;

    void OnEnable() override;
    void Update() override;
};
