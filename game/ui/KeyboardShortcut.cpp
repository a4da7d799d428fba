#include "game/ui/KeyboardShortcut.h"

#include <map>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

using namespace qm;

namespace {
constexpr int kKeyboardPointer = -9;

// The frame in which each key's press was last taken by a shortcut.
bool Claim(Key key) {
    static std::map<Key, int64_t> claimed;
    auto [it, fresh] = claimed.try_emplace(key, -1);
    if (it->second == Time::frameCount()) return false;
    it->second = Time::frameCount();
    return true;
}

UiPointer KeyPointer() {
    UiPointer p;
    p.id = kKeyboardPointer;
    return p;
}
}  // namespace

void KeyboardShortcut::Update() {
    Button* button = GetComponent<Button>();
    const Key k = Input::KeyFromName(key);
    if (!button || k == Key::None) return;
    if (!held) {
        if (Input::GetKeyDown(k) && button->IsInteractable() && Claim(k)) {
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
