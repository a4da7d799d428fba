/*
 * The active scene's name is read as a level number, which picks the one child to show.
 */
#include "game/ui/LevelTasks.h"

#include <charconv>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace qm;

void LevelTasks::Awake() {
    const std::string name = SceneManager::GetActiveScene().name;
    int level = 0;
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), level);
    // The whole name must be a number: "3" gives 3, while "3b" gives 0. Level 0 looks for child
    // -1, so every goal is hidden.
    if (err != std::errc() || end != name.data() + name.size()) level = 0;
    ShowGoalOf(level);
}

void LevelTasks::ShowGoalOf(int level) {
    Transform& list = transform();
    for (int i = 0; i < list.childCount(); ++i) list.GetChild(i)->gameObject().SetActive(i == level - 1);
}

QM_COMPONENT(LevelTasks)
