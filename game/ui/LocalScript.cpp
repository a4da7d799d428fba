#include "game/core/GameVocabulary.h"
#include "game/ui/LocalScript.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Text.h"

using namespace qm;

void LocalScript::OnEnable() {
    label = GetComponent<Text>();
    // On game time: a label does not change while the game is paused.
    InvokeRepeating(&LocalScript::UpdateLang, 0.0f, 3.0f);
}

const std::string* LocalScript::TextFor(int language) const {
    switch (language) {
        case 0:
            return &languageText0;
        case 1:
            return &languageText1;
        case 2:
            return &languageText2;
        case 3:
            return &languageText3;
        case 4:
            return &languageText4;
        case 5:
            return &languageText5;
        case 6:
            return &languageText6;
        case 7:
            return &languageText7;
        case 8:
            return &languageText8;
        case 9:
            return &languageText9;
        default:
            return nullptr;
    }
}

void LocalScript::UpdateLang() {
    const std::string* text = TextFor(Settings::GetInt(vocab::KeyLanguage));
    if (!text || !label) return;
    label->text = *text;
}

QM_COMPONENT(LocalScript,
             r.Field("languageText0", &LocalScript::languageText0)
                 .Field("languageText2", &LocalScript::languageText2)
                 .Field("languageText1", &LocalScript::languageText1)
                 .Field("languageText3", &LocalScript::languageText3)
                 .Field("languageText4", &LocalScript::languageText4)
                 .Field("languageText5", &LocalScript::languageText5)
                 .Field("languageText6", &LocalScript::languageText6)
                 .Field("languageText7", &LocalScript::languageText7)
                 .Field("languageText8", &LocalScript::languageText8)
                 .Field("languageText9", &LocalScript::languageText9)
                 .Field("label", &LocalScript::label),
             Operations::Register<LocalScript>("UpdateLang", &LocalScript::UpdateLang))
