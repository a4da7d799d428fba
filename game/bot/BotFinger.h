#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

namespace qm {
class Button;
class GameObject;
}  // namespace qm

// The scripted player's fingers on the interface: a press goes down and comes up at the
// button's place on screen through the interface's pointer routing, exactly as a finger's
// touch does, so whatever lies on top, a window opening, a hidden group or an ad overlay, has
// the say it has for a player. Each held button is a finger of its own.
class BotFinger {
public:
    // An element of the level's interface by its UIController member name, else by the name of
    // an object under the level's canvas; null when there is none.
    static qm::GameObject* InterfaceElement(const std::string& name);
    // A button of any running scene by its object's name ("Window/Button": under an object named
    // Window); of several, the first shown and interactable. Null with the reason otherwise.
    static qm::Button* SceneButton(const std::string& path, std::string& why);

    // Puts a finger down on the button and keeps it there; false with the reason when the touch
    // does not reach it.
    bool Down(qm::Button& button, const std::string& key, std::string& why);
    // Lifts the finger that holds key (nothing when none does).
    void Up(const std::string& key);
    // Down and up at once: a click.
    bool Tap(qm::Button& button, const std::string& key, std::string& why);
    // Lifts every finger (the run is over).
    void LiftAll();

    // The id every finger of the scripted player starts from (touches of a real device are >= 0).
    static constexpr int kFirstFingerId = -100;

private:
    struct Touch {
        int id;
        glm::vec2 at;
    };
    std::map<std::string, Touch> held;
    int nextId = kFirstFingerId;
};
