#pragma once

#include "engine/object/Component.h"

// The goal list of the level interface's tasks window. One interface serves all fifteen levels,
// so its object holds one goal label per level (child i for level i + 1) and shows only the
// running level's, taken from the level scene's name as the player takes its level number.
class LevelTasks : public qm::Component {
public:
    void Awake() override;
    // Shows the goal of that level and hides the others; a number without a goal hides all.
    void ShowGoalOf(int level);
};
