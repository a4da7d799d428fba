#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Text;
}

// Which device the player used last, for the labels of on-screen buttons: with a keyboard or a
// gamepad they show the key or button beside their text ("E  Take").
enum class PromptDevice { Touch, Keyboard, Gamepad };

// One localised label: its text in each of the ten languages, shown for the language stored
// under "Language". Each label refreshes itself when enabled and then every 3 seconds of game
// time; RefreshAll (called when the language is chosen, or the prompt device changes) refreshes
// every enabled label at once. The second and third fields hold languages 2 and 1: scenes name
// the fields, so the order is part of the scene format.
class LocalScript : public qm::Component {
public:
    std::string languageText0;
    std::string languageText2;
    std::string languageText1;
    std::string languageText3;
    std::string languageText4;
    std::string languageText5;
    std::string languageText6;
    std::string languageText7;
    std::string languageText8;
    std::string languageText9;
    qm::Ref<qm::Text> label;  // the text on the label's own object, taken when enabled
    std::string keyPrompt;    // the desktop key of the label's button ("E"), empty for none
    std::string padPrompt;    // its gamepad button ("A"), empty for none

    void OnEnable() override;
    void OnDisable() override;
    void UpdateLang();

    // The text for a language index 0..9, nullptr for any other index.
    const std::string* TextFor(int language) const;

    // Refreshes every enabled label now.
    static void RefreshAll();
    // Sets the device whose prompts labels show, refreshing them all when it changes.
    static void SetPromptDevice(PromptDevice device);
    static PromptDevice promptDevice() { return prompts; }

private:
    static inline PromptDevice prompts = PromptDevice::Touch;
    static std::vector<qm::Ref<LocalScript>>& Enabled();
};
