#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {

// A level's interface built in code: "Canvas" with UIController and every element it names,
// and a "Player"-tagged object whose FirstPersonController is disabled (its own hooks stay out
// of the way; the interface only reads and calls it).
class LevelInterface {
public:
    explicit LevelInterface(MenuTestWorld& w) {
        canvas = w.MakeCanvas("Canvas");
        canvas->SetActive(false);  // fields first, then creation
        ui = canvas->AddComponent<UIController>();
        auto obj = [&](const std::string& name) { return GameObject::Create(name, &canvas->transform()); };
        ui->optionsWindow = obj("OptionsWindow");
        ui->tasksWindow = obj("TasksWindow");
        ui->helpWindow = obj("HelpWindow");
        ui->introMessage = obj("IntroMessage");
        ui->gameOverWindow = obj("GameOverWindow");
        ui->winWindow = obj("WinWindow");
        for (auto* m : {&ui->unhideButton, &ui->hideButton, &ui->eatButton, &ui->doorButton, &ui->itemIcon,
                        &ui->keyIcon, &ui->lockButton, &ui->activateButton, &ui->deactivateButton,
                        &ui->staminaBar, &ui->hudGroup1, &ui->hudGroup2, &ui->hudGroup3, &ui->hudGroup4,
                        &ui->hudGroup5, &ui->hudGroup6, &ui->hudGroup7})
            *m = obj("Element");
        ui->pickButton = obj("PickButton")->AddComponent<Button>();
        ui->dropButton = obj("DropButton")->AddComponent<Button>();
        ui->sensitivitySlider =
            GameObject::Create("Sensitivity", &ui->optionsWindow->transform())->AddComponent<Slider>();
        ui->volumeSlider =
            GameObject::Create("Volume", &ui->optionsWindow->transform())->AddComponent<Slider>();
        ui->musicVolumeSlider =
            GameObject::Create("Music", &ui->optionsWindow->transform())->AddComponent<Slider>();
        ui->staminaSlider = obj("Stamina")->AddComponent<Slider>();
        ui->throwPowerSlider = obj("ThrowPower")->AddComponent<Slider>();
        ui->foodCountText = obj("FoodCount")->AddComponent<Text>();
        ui->foodCountText->text = "?";

        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        player = p->AddComponent<FirstPersonController>();
        player->SetEnabled(false);
    }
    void Start(MenuTestWorld& w) {
        canvas->SetActive(true);
        w.world.Frames(1);  // start-up runs before the first frame
    }
    void Call(const std::string& operation) {
        const Operations::Info* op = Operations::Find(*ui, operation);
        ASSERT_NE(op, nullptr) << operation;
        op->call(*ui, 0);
    }

    GameObject* canvas;
    UIController* ui;
    FirstPersonController* player;
};

// A build list in which every scene the interface can load is an empty scene of its own name.
inline void UseEmptyScenes(MenuTestWorld& w) {
    std::vector<SceneManager::Entry> list;
    for (const char* name : {"Splash", "MainMenu", "Loading", "SchoolSceneMenu"})
        list.push_back({name, "../tests/game/ui/data/empty.json"});
    for (int i = 1; i <= 15; ++i) list.push_back({std::to_string(i), "../tests/game/ui/data/empty.json"});
    w.world.runtime().scenes().SetBuildList(std::move(list), QUILLMOOR_SOURCE_DIR "/assets");
}

}  // namespace qm::test
