#pragma once

#include "engine/object/Component.h"

// The main menu. levelToLoad is the level the loading scene opens next; it is kept for the whole
// run and never stored.
class MainMenuScript : public qm::Component {
public:
    static inline int levelToLoad = 0;
};
