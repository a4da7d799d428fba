#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/object/Component.h"

// A desktop key for the on-screen button on the same object: the key goes down and up as a
// finger would on the button, so held buttons (run, drop) are held while the key is. It works only
// while the button is shown and interactable. Buttons sharing a key (pick, door, lock on E) take
// turns: one key press works the first shown one in the interface's order. A button covered by
// an open window (a canvas above its own that takes the keyboard) leaves the key to the window,
// so the same key on a window's open and close buttons toggles it.
class KeyboardShortcut : public qm::Component {
public:
    std::string key;  // a key name as Input knows it: "e", "left shift", "space", "f1"...

    void Update() override;
    void OnDisable() override;

private:
    bool held = false;
    // `key` as last read, and its key: parsed again only when the name changes.
    std::string parsedName;
    qm::Key parsedKey = qm::Key::None;
};
