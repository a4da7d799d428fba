#pragma once

#include "engine/object/Component.h"

// Leaves the scene for "SchoolSceneMenu" when the back key goes down.
class SceneExit : public qm::Component {
public:
    void Update() override;

private:
    bool firstFrameDone = false;
};
