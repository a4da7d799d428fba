/*
 * Builds a main menu without a scene file, so tests can drive the menu script and inspect its
 * buttons directly. The constructor makes the objects under the canvas of the given test world and
 * wires them into a script on an inactive object; Create then activates it, which starts the menu.
 * After that, tests act through Call, the slider or the toggle, and read the outcome with the
 * query methods.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/MainMenuScript.h"
#include "tests/game/ui/MenuTestWorld.h"

namespace qm::test {

// The main menu built in code: general menu, options window with the music slider and toggle,
// 15 level buttons, 10 language buttons and the two scheme buttons, each with its mark.
class MainMenuInCode {
public:
    explicit MainMenuInCode(MenuTestWorld& w) {
        canvas = w.MakeCanvas();
        general = GameObject::Create("GeneralMenu", &canvas->transform());
        levels = GameObject::Create("LevelSelection", &canvas->transform());
        options = GameObject::Create("OptionsWindow", &canvas->transform());
        slider = GameObject::Create("MusicSlider", &options->transform())->AddComponent<Slider>();
        toggle = GameObject::Create("MusicOff", &options->transform())->AddComponent<Toggle>();
        // Position in the vector carries the meaning: index 0 is "Level1" and index 14 is
        // "Level15", while a language button's index is the language number itself.
        for (int i = 0; i < 15; ++i)
            levelButtons.push_back(w.MakeMarkedButton("Level" + std::to_string(i + 1), *levels));
        for (int i = 0; i < 10; ++i)
            languageButtons.push_back(w.MakeMarkedButton("Lang" + std::to_string(i), *options));
        joystick = w.MakeMarkedButton("Joystick", *options);
        swipe = w.MakeMarkedButton("Swipe", *options);
        // The scene shows every mark; the menu decides which stay.
        object = GameObject::Create("Menu");
        object->SetActive(false);  // fields first, then creation
        music = object->AddComponent<AudioSource>();
        // Unlike the 1.0 of a first run, so a later check of the volume shows that the menu has
        // set it.
        music->volume = 0.25f;
        menu = object->AddComponent<MainMenuScript>();
        menu->musicVolumeSlider = slider;
        menu->musicMuteToggle = toggle;
        menu->optionsWindow = options;
        menu->generalMenu = general;
        for (Button* b : levelButtons) menu->levelButtons.push_back(b);
        for (Button* b : languageButtons) menu->languageButtons.push_back(b);
        menu->joystickButton = joystick;
        menu->swipeButton = swipe;
    }
    // Call it after storing the settings a test wants the menu to start with. Tests read the
    // results straight after it, with no frame between.
    void Create() { object->SetActive(true); }

    // Returns level numbers counted from 1, so usable buttons at indexes 0 to 3 give {1, 2, 3, 4}.
    // It also checks as it goes: a button whose mark disagrees with its state fails the calling
    // test.
    std::set<int> OpenLevels() const {
        std::set<int> open;
        for (size_t i = 0; i < levelButtons.size(); ++i) {
            const bool usable = levelButtons[i]->IsInteractable();
            // Index 0 keeps the scene's look; the others must agree with their mark.
            if (i > 0) {
                EXPECT_EQ(usable, MenuTestWorld::MarkShown(*levelButtons[i])) << "level " << i + 1;
            }
            if (usable) open.insert(static_cast<int>(i) + 1);
        }
        return open;
    }
    // Returns a list rather than one number, so that no mark and several marks both show up in a
    // comparison.
    std::vector<int> MarkedLanguages() const {
        std::vector<int> marked;
        for (size_t i = 0; i < languageButtons.size(); ++i) {
            if (MenuTestWorld::MarkShown(*languageButtons[i])) marked.push_back(static_cast<int>(i));
        }
        return marked;
    }
    // Languages that can be chosen now.
    std::vector<int> OfferedLanguages() const {
        // The chosen language is marked but cannot be pressed, so with language 2 chosen this list
        // holds 0, 1 and 3 to 9.
        std::vector<int> offered;
        for (size_t i = 0; i < languageButtons.size(); ++i)
            if (languageButtons[i]->IsInteractable()) offered.push_back(static_cast<int>(i));
        return offered;
    }
    // Looks the operation up by name and passes the argument along, 0 if none is given. The
    // assertion returns from this helper only: after an unknown name the test is marked as failed
    // but runs on.
    void Call(const std::string& operation, int argument = 0) {
        const Operations::Info* op = Operations::Find(*menu, operation);
        ASSERT_NE(op, nullptr) << operation;
        op->call(*menu, argument);
    }

    // Plain pointers for the tests to reach into; this class has no destructor and deletes none of
    // them.
    GameObject* canvas;
    GameObject* general;
    GameObject* levels;
    GameObject* options;
    Slider* slider;
    Toggle* toggle;
    std::vector<Button*> levelButtons;
    std::vector<Button*> languageButtons;
    Button* joystick;
    Button* swipe;
    GameObject* object;
    AudioSource* music;
    MainMenuScript* menu;
};

}  // namespace qm::test
