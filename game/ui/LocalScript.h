#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Text;
}

// One localised label: its text in each of the ten languages, shown for the language stored
// under "Language". Labels are not told of a change; each refreshes itself when enabled and then
// every 3 seconds of game time. The second and third fields hold languages 2 and 1: scenes name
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

    void OnEnable() override;
    void UpdateLang();

    // The text for a language index 0..9, nullptr for any other index.
    const std::string* TextFor(int language) const;
};
