#include "game/ui/KeyboardShortcut.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

using namespace qm;

namespace {
constexpr int kKeyboardPointer = -9;

UiPointer KeyPointer() {
    UiPointer p;
    p.id = kKeyboardPointer;
    return p;
}
}  // namespace

void KeyboardShortcut::Update() {
    if (key != parsedName) {
        parsedName = key;
        parsedKey = Input::KeyFromName(key);
    }
    const Key k = parsedKey;
    // Most frames no key goes down: nothing else to look up then.
    if (k == Key::None || (!held && !Input::GetKeyDown(k))) return;
    Button* button = GetComponent<Button>();
    if (!button) return;
    if (!held) {
        const UISystem* ui = UISystem::Current();
        if (Input::GetKeyDown(k) && button->IsInteractable() && (!ui || ui->IsInTopmostGroup(gameObject())) &&
            Input::ClaimKeyDown(k)) {
            held = true;
            button->OnPointerDown(KeyPointer());
        }
        return;
    }
    if (!Input::GetKey(k)) {
        held = false;
        button->OnPointerUp(KeyPointer());
        button->OnPointerClick(KeyPointer());
    }
}

void KeyboardShortcut::OnDisable() {
    if (!held) return;
    held = false;
    // Hidden while the key is down: the press is cut short, the key was not let go.
    if (Button* button = GetComponent<Button>()) button->OnPointerCancel(KeyPointer());
}

QM_COMPONENT(KeyboardShortcut, r.Field("key", &KeyboardShortcut::key))
