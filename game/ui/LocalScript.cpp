/*
 * Each label writes its text in the stored language, preceded by a key or button prompt when the
 * player uses that device. Enabled labels list themselves in a shared registry, which lets
 * RefreshAll update them at once after a change of device. Each also refreshes itself on a timer,
 * which picks up a changed language without being told.
 */
#include "game/core/GameVocabulary.h"
#include "game/ui/LocalScript.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Operations.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace qm;

// Built on first use, so it is ready whenever the first label enables itself.
std::vector<Ref<LocalScript>>& LocalScript::Enabled() {
    static std::vector<Ref<LocalScript>> labels;
    return labels;
}

void LocalScript::OnEnable() {
    // Replaces any label set beforehand. Without a Text on this object it is null, and UpdateLang
    // then does nothing.
    label = GetComponent<Text>();
    Enabled().emplace_back(this);
    // On game time: a label does not change while the game is paused.
    InvokeRepeating(&LocalScript::UpdateLang, 0.0f, 3.0f);
}

void LocalScript::OnDisable() {
    // Drops this label together with any entries whose object is gone.
    std::erase_if(Enabled(), [this](const Ref<LocalScript>& l) { return !l || l.get() == this; });
}

void LocalScript::RefreshAll() {
    std::erase_if(Enabled(), [](const Ref<LocalScript>& l) { return !l; });
    // A copy: a refresh never enables or disables a label, but keep the walk safe if one did.
    const std::vector<Ref<LocalScript>> labels = Enabled();
    // Each reference is tested again, since an earlier refresh in this walk could have destroyed a
    // later label.
    for (const Ref<LocalScript>& l : labels)
        if (l) l->UpdateLang();
}

// The device is shared by all labels. It is stored before the refresh because UpdateLang reads it,
// and an unchanged device costs no refresh.
void LocalScript::SetPromptDevice(PromptDevice device) {
    if (device == prompts) return;
    prompts = device;
    RefreshAll();
}

// Null for a number outside 0 to 9, which makes UpdateLang leave the label's current text in
// place.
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
    // Touch has no prompt, so it takes the plain text below, as does a label whose prompt for the
    // current device is empty.
    const std::string* prompt = prompts == PromptDevice::Keyboard  ? &keyPrompt
                                : prompts == PromptDevice::Gamepad ? &padPrompt
                                                                   : nullptr;
    // Written into the label's own string, whose room is reused: a refresh every few seconds
    // allocates nothing.
    if (!prompt || prompt->empty()) {
        label->text = *text;
        return;
    }
    // With keyPrompt "E" and the text "Take", the label reads "E  Take". assign replaces the old
    // content, so prompts do not pile up over repeated refreshes.
    label->text.assign(*prompt).append("  ").append(*text);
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
                 .Field("label", &LocalScript::label)
                 .Field("keyPrompt", &LocalScript::keyPrompt)
                 .Field("padPrompt", &LocalScript::padPrompt),
             Operations::Register<LocalScript>("UpdateLang", &LocalScript::UpdateLang))
