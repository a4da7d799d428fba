/*
 * Finds interface elements and scene buttons by name, and presses buttons by sending pointer
 * events to the UI system at the centre of their rectangles. A lookup gives the object or button,
 * Down places a finger and checks that it landed, and Up lifts it again; Tap joins the two. Down
 * and Up share the held map, which keeps one finger id and its position per key, so a finger must
 * be lifted with the same key that put it down.
 */
#include "game/bot/BotFinger.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTree.h"
#include "game/bot/BotText.h"
#include "game/core/GameVocabulary.h"
#include "game/ui/UIController.h"

using namespace qm;

namespace {

UIController* Interface() {
    GameObject* o = GameObject::Find(vocab::ObjCanvas);
    return o ? o->GetComponent<UIController>() : nullptr;
}

// Searches depth first: a child's whole subtree is looked through before its next sibling, so with
// duplicate names the first in that order wins. The starting transform itself is not compared.
GameObject* FindBelow(Transform& t, const std::string& name) {
    for (Transform* c : t.Children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (GameObject* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

// Starts at the parent, so an object never counts as its own ancestor, and accepts a match at any
// height above it.
bool HasAncestor(const GameObject& o, const std::string& name) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().name == name) return true;
    return false;
}

template <class T>
GameObject* ObjectOf(const Ref<T>& r) {
    return r ? &r->gameObject() : nullptr;
}

}  // namespace

GameObject* BotFinger::InterfaceElement(const std::string& name) {
    UIController* ui = Interface();
    if (!ui) return nullptr;
    using U = UIController;
    static const std::pair<const char*, Ref<GameObject> U::*> objects[] = {
        {"staminaBar", &U::staminaBar},
        {"optionsWindow", &U::optionsWindow},
        {"tasksWindow", &U::tasksWindow},
        {"helpWindow", &U::helpWindow},
        {"introMessage", &U::introMessage},
        {"hudGroup1", &U::hudGroup1},
        {"hudGroup2", &U::hudGroup2},
        {"hudGroup3", &U::hudGroup3},
        {"gameOverWindow", &U::gameOverWindow},
        {"winWindow", &U::winWindow},
        {"itemIcon", &U::itemIcon},
        {"eatButton", &U::eatButton},
        {"keyIcon", &U::keyIcon},
        {"lockButton", &U::lockButton},
        {"hideButton", &U::hideButton},
        {"unhideButton", &U::unhideButton},
        {"doorButton", &U::doorButton},
        {"activateButton", &U::activateButton},
        {"deactivateButton", &U::deactivateButton},
        {"hudGroup4", &U::hudGroup4},
        {"hudGroup5", &U::hudGroup5},
        {"hudGroup6", &U::hudGroup6},
        {"hudGroup7", &U::hudGroup7},
    };
    // A matching member name settles the lookup: if that reference is empty the result is null,
    // and the search by object name is not tried.
    for (auto& [member, field] : objects)
        if (name == member) return (ui->*field).get();
    static const std::pair<const char*, Ref<Slider> U::*> sliders[] = {
        {"sensitivitySlider", &U::sensitivitySlider}, {"volumeSlider", &U::volumeSlider},
        {"musicVolumeSlider", &U::musicVolumeSlider}, {"staminaSlider", &U::staminaSlider},
        {"throwPowerSlider", &U::throwPowerSlider},
    };
    for (auto& [member, field] : sliders)
        if (name == member) return ObjectOf(ui->*field);
    if (name == "pickButton") return ObjectOf(ui->pickButton);
    if (name == "dropButton") return ObjectOf(ui->dropButton);
    if (name == "foodCountText") return ObjectOf(ui->foodCountText);
    return FindBelow(ui->transform(), name);
}

Button* BotFinger::SceneButton(const std::string& path, std::string& why) {
    // Only the last slash splits the path: "Window/Close" looks for Close with an object named
    // Window anywhere above it. Whatever precedes that slash is compared as one whole name.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string above = slash == std::string::npos ? "" : path.substr(0, slash);
    // These flags record the furthest stage that any object of this name reached, so the reason
    // given at the end belongs to the candidate that came closest.
    bool named = false, button = false, shown = false;
    for (GameObject* o : Runtime::Get().Objects()) {
        if (o->name != name || (!above.empty() && !HasAncestor(*o, above))) continue;
        named = true;
        Button* b = o->GetComponent<Button>();
        if (!b) continue;
        button = true;
        if (!o->activeInHierarchy()) continue;
        shown = true;
        if (b->IsInteractable() && b->enabled()) return b;
    }
    const std::string quoted = "\"" + path + "\"";
    if (!named)
        why = "no object named " + quoted + " in the scene \"" + SceneManager::GetActiveScene().name + "\"";
    else if (!button)
        why = quoted + " is not a button";
    else if (!shown)
        why = "button " + quoted + " is not shown";
    else
        why = "button " + quoted + " is not interactable";
    return nullptr;
}

bool BotFinger::Down(Button& button, const std::string& key, std::string& why) {
    UISystem* ui = UISystem::Current();
    if (!ui) return why = "this run has no interface service", false;
    // The map holds one finger per key. Without lifting the earlier one first, its id would be
    // overwritten and nothing could lift it later.
    Up(key);
    const UiBox r = UiTree::WindowRect(button.gameObject(), UiTree::ScreenSize());
    // z and w are the width and height: a box at (100, 40) sized 200 by 60 is touched at (200,
    // 70).
    const glm::vec2 at(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    // Ids count down from -100, so they stay clear of the ad finger, which uses -99.
    const int id = nextId--;
    ui->HandlePointer({id, PointerPhase::Down, at, {}});
    if (ui->IsPointerOnControl(id) && button.isPressed()) {
        // Recorded only once the press took hold; a failed touch is lifted below and leaves no
        // entry for Up.
        held[key] = {id, at};
        return true;
    }
    // Lift it off to one side, so whatever it landed on gets no click.
    ui->HandlePointer({id, PointerPhase::Up, {-1.0e4f, -1.0e4f}, {}});
    why = "a touch at its centre (" + BotText::Number(at.x) + ", " + BotText::Number(at.y) +
          ") does not reach \"" + key + "\": something lies on top of it";
    return false;
}

void BotFinger::Up(const std::string& key) {
    auto it = held.find(key);
    if (it == held.end()) return;
    // Copied because the entry is erased next. LiftAll passes the entry's own key, so key must not
    // be read after the erase either.
    const Touch touch = it->second;
    held.erase(it);
    if (UISystem* ui = UISystem::Current()) ui->HandlePointer({touch.id, PointerPhase::Up, touch.at, {}});
}

bool BotFinger::Tap(Button& button, const std::string& key, std::string& why) {
    if (!Down(button, key, why)) return false;
    Up(key);
    return true;
}

// Ends because Up erases the entry even when there is no UI system to tell.
void BotFinger::LiftAll() {
    while (!held.empty()) Up(held.begin()->first);
}
