#pragma once

#include "engine/object/Component.h"

// The splash scene: waits for the application's 180th frame, then opens the main menu.
class Logo : public qm::Component {
public:
    void Start() override;

    // Counts frames, not seconds: the splash lasts ~3 s at 60 fps and ~6 s at 30.
    static qm::Sequence SplashRoutine();
};
