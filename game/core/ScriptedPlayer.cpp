/*
 * Plays a JSON list of steps. LoadJson checks the whole list first, then PollInput works through
 * it frame by frame: Begin runs once for a step, Advance is asked until the step is over, and the
 * index moves on. Several steps can pass in one frame, while a waiting step resumes in the next.
 * The player and the interface are looked up afresh at each use, so a scene change between steps
 * leaves no old pointer behind. Fail and Finish are the two ways out, and both set done and ask
 * the runtime to quit.
 */
#include "game/core/ScriptedPlayer.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/ADSControl.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/ControlTypeScript.h"
#include "game/ui/MainMenuScript.h"
#include "game/ui/UIController.h"
#include "game/world/EnemyControl.h"
#include "game/world/MinimapCameraScript.h"

using namespace qm;
using nlohmann::json;

namespace {

// The player constructed last. The destructor clears it only if it still points at the object
// being destroyed, so an older player going away does not unset a newer one.
ScriptedPlayer* current = nullptr;

// Seconds allowed for a walk whose step gives no positive "within".
constexpr float kDefaultWalkLimit = 60.0f;
// Metres on the ground plane at which a corner counts as passed and the walk turns to the next
// one.
constexpr float kCornerReached = 0.35f;
// Seconds without getting nearer to the target before the path is planned again.
constexpr float kStuckSeconds = 3.0f;

// Shared static values a script may expect, by "Class.field".
const std::vector<std::pair<std::string, std::function<json()>>>& StaticValues() {
    // The table holds functions, not values, so each check reads the value of that moment.
    // LoadJson uses only the names, to refuse a misspelt one before the first step runs.
    static const std::vector<std::pair<std::string, std::function<json()>>> values = {
        {"MainMenuScript.levelToLoad", [] { return json(MainMenuScript::levelToLoad); }},
        {"ControlTypeScript.controlScheme", [] { return json(ControlTypeScript::controlScheme); }},
        {"MinimapCameraScript.playerFloor", [] { return json(MinimapCameraScript::playerFloor); }},
        {"MinimapCameraScript.enemyFloor", [] { return json(MinimapCameraScript::enemyFloor); }},
        {"ADSControl.adsOff", [] { return json(ADSControl::adsOff); }},
    };
    return values;
}

// Public values of the player component a script may expect.
const std::vector<std::pair<std::string, std::function<json(const FirstPersonController&)>>>& PlayerValues() {
    using P = FirstPersonController;
    static const std::vector<std::pair<std::string, std::function<json(const P&)>>> values = {
        {"levelWon", [](const P& p) { return json(p.levelWon); }},
        {"isCaught", [](const P& p) { return json(p.isCaught); }},
        {"isHidden", [](const P& p) { return json(p.isHidden); }},
        {"isCarrying", [](const P& p) { return json(p.isCarrying); }},
        {"hasKey", [](const P& p) { return json(p.hasKey); }},
        {"hasLoot", [](const P& p) { return json(p.hasLoot); }},
        {"objectActivated", [](const P& p) { return json(p.objectActivated); }},
        {"objectDeactivated", [](const P& p) { return json(p.objectDeactivated); }},
        {"foodCount", [](const P& p) { return json(p.foodCount); }},
        {"levelNumber", [](const P& p) { return json(p.levelNumber); }},
        {"stamina", [](const P& p) { return json(p.stamina); }},
    };
    return values;
}

// Values of the level's enemy a script may expect; "distance" is to the player, on the ground
// plane, and is compared with "above" or "below" (metres).
const std::vector<std::pair<std::string, std::function<json(const EnemyControl&)>>>& EnemyValues() {
    using E = EnemyControl;
    static const std::vector<std::pair<std::string, std::function<json(const E&)>>> values = {
        {"isChasing", [](const E& e) { return json(e.isChasing); }},
        {"isWaiting", [](const E& e) { return json(e.isWaiting); }},
        {"isDizzy", [](const E& e) { return json(e.isDizzy); }},
        {"distance", [](const E& e) {
             GameObject* p = GameObject::FindWithTag(vocab::TagPlayer);
             // Null stands for "no player to measure to"; CheckCondition turns it into a condition
             // that does not hold, with its own message.
             if (!p) return json(nullptr);
             glm::vec3 d = p->transform().position() - e.transform().position();
             return json(std::sqrt(d.x * d.x + d.z * d.z));
         }},
    };
    return values;
}

// Null both when nothing carries the tag and when the tagged object has no controller, so callers
// need only one test.
FirstPersonController* Player() {
    GameObject* o = GameObject::FindWithTag(vocab::TagPlayer);
    return o ? o->GetComponent<FirstPersonController>() : nullptr;
}

UIController* Interface() {
    GameObject* o = GameObject::Find(vocab::ObjCanvas);
    return o ? o->GetComponent<UIController>() : nullptr;
}

// Searches depth first: a child's whole subtree comes before its next sibling, and the first match
// wins. Active state is not looked at, so a hidden element is found too and callers must test for
// it.
GameObject* FindBelow(Transform& t, const std::string& name) {
    for (Transform* c : t.Children()) {
        if (c->gameObject().name == name) return &c->gameObject();
        if (GameObject* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

// An element of the interface by its UIController member name, else by its object's name.
GameObject* InterfaceElement(const std::string& name) {
    UIController* ui = Interface();
    if (!ui) return nullptr;
    using U = UIController;
    // Lets a script use the member's name whatever the scene calls the object. A name listed here
    // is settled by its member even when that reference is empty; there is no fallback to the
    // search by object name.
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
    for (auto& [member, field] : objects)
        if (name == member) return (ui->*field).get();
    static const std::pair<const char*, Ref<Slider> U::*> sliders[] = {
        {"sensitivitySlider", &U::sensitivitySlider}, {"volumeSlider", &U::volumeSlider},
        {"musicVolumeSlider", &U::musicVolumeSlider}, {"staminaSlider", &U::staminaSlider},
        {"throwPowerSlider", &U::throwPowerSlider},
    };
    for (auto& [member, field] : sliders)
        if (name == member) return (ui->*field) ? &(ui->*field)->gameObject() : nullptr;
    if (name == "pickButton") return ui->pickButton ? &ui->pickButton->gameObject() : nullptr;
    if (name == "dropButton") return ui->dropButton ? &ui->dropButton->gameObject() : nullptr;
    if (name == "foodCountText") return ui->foodCountText ? &ui->foodCountText->gameObject() : nullptr;
    // A name that is no listed member is taken as an object's name somewhere below the canvas.
    return FindBelow(ui->transform(), name);
}

// Looks at every level above the object, so a button nested several panels deep still belongs to
// its window.
bool HasAncestor(const GameObject& o, const std::string& name) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().name == name) return true;
    return false;
}

// A button anywhere in the running scenes (the menus, the loading screen, a level, objects kept
// across loads) by its object's name; "Window/Button" takes only one under an object named
// Window. Of several, the first shown and interactable one. Null with the reason otherwise.
Button* SceneButton(const std::string& path, std::string& why) {
    // Splits at the last slash: "WinWindow/Retry" gives the button name "Retry" and the ancestor
    // "WinWindow". Anything before that slash is compared as one object name, so "A/B/C" looks for
    // an ancestor called "A/B".
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string above = slash == std::string::npos ? "" : path.substr(0, slash);
    // These record how far any candidate got, so the reason names the nearest miss. With one
    // "Play" that has no button and another that is hidden, the answer is "not shown", not "not a
    // button".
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

// Like a finger on the button: the bot's own pointer id.
UiPointer BotPointer() {
    UiPointer p;
    p.id = -7;
    return p;
}

// Height is left out, so a player standing directly below or above a point is at distance 0 from
// it.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Turns the player through its own look object, so the next look step keeps the direction.
void FaceYaw(FirstPersonController& p, float yawDegrees) {
    p.m_MouseLook.m_CharacterTargetRot = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    p.transform().SetLocalRotation(p.m_MouseLook.m_CharacterTargetRot);
}

// Where to aim at an object: the middle of its collider when it has one (a door's leaf, a lock),
// else its pivot.
glm::vec3 AimPoint(const GameObject& o) {
    if (const Collider* c = o.GetComponent<Collider>()) return o.transform().TransformPoint(c->center);
    return o.transform().position();
}

// Yaw turns the body and pitch turns the camera. Yaw 0 looks along +z, so an offset of 1 in x and
// 1 in z gives 45 degrees. Pitch is negated because a positive turn about +x tips the view down: a
// target 2 m up at 2 m ground distance needs -45. Without a camera only the yaw is set, measured
// from the body.
void FacePoint(FirstPersonController& p, const glm::vec3& target) {
    Transform* eye = p.playerCamera ? &p.playerCamera->transform() : &p.transform();
    glm::vec3 d = target - eye->position();
    FaceYaw(p, glm::degrees(std::atan2(d.x, d.z)));
    if (!p.playerCamera) return;
    float pitch = glm::degrees(std::atan2(d.y, glm::length(glm::vec2(d.x, d.z))));
    p.m_MouseLook.m_CameraTargetRot = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
    p.playerCamera->transform().SetLocalRotation(p.m_MouseLook.m_CameraTargetRot);
}

// Three significant digits, not three decimals: 12.345 becomes "12.3".
std::string Number(float v) {
    std::ostringstream out;
    out << std::setprecision(3) << v;
    return out.str();
}

// Text comes out without its JSON quotes, anything else as JSON, so a number given where a name is
// expected still yields a usable string.
std::string Describe(const json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

// Numbers get a tolerance because floats rarely equal the decimals in a script: 0.0001 for
// expected values up to 1, and in proportion above that, so 40 allows 0.004. Other types must
// match exactly, and a number never equals a boolean.
bool SameValue(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number())
        return std::abs(actual.get<double>() - expected.get<double>()) <=
               1e-4 * std::max(1.0, std::abs(expected.get<double>()));
    return actual == expected;
}

}  // namespace

// The state of one walkTo step, created by Begin and destroyed by EndWalk.
struct ScriptedPlayer::Walk {
    Ref<GameObject> target;
    // The points still to walk through, ending with the target's own position, so the list is
    // never empty while a walk advances.
    std::vector<glm::vec3> corners;
    // Index of the corner being walked to; it stops at the last one.
    size_t next = 0;
    // The shortest distance to the target so far. It starts huge so that the first frame counts as
    // progress.
    float best = 1e9f;
    float sinceProgress = 0.0f;
    // The walk pressed the run button, so EndWalk has to let it go.
    bool running = false;
};

ScriptedPlayer::ScriptedPlayer() {
    current = this;
}

ScriptedPlayer::~ScriptedPlayer() {
    if (current == this) current = nullptr;
}

ScriptedPlayer* ScriptedPlayer::Current() {
    return current;
}

bool ScriptedPlayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the script";
        return false;
    }
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        error = path + ": syntax error: " + e.what();
        return false;
    }
    return LoadJson(j, path, error);
}

// Stops at the first bad step, numbered from 1 in the message. The good steps before it stay in
// the list, so a player whose load failed must not be run. Only the list and the file label are
// replaced; index and done keep their values, so loading belongs before the first PollInput.
bool ScriptedPlayer::LoadJson(const json& script, const std::string& label, std::string& error) {
    file = label;
    steps.clear();
    const json* list = &script;
    // A bare list and an object with "steps" are both accepted; other keys of such an object are
    // ignored.
    if (script.is_object()) {
        if (!script.contains("steps")) {
            error = label + ": a script is a list of steps, or an object with \"steps\"";
            return false;
        }
        list = &script["steps"];
    }
    if (!list->is_array() || list->empty()) {
        error = label + ": \"steps\" must be a list of at least one step";
        return false;
    }
    static const std::pair<const char*, Step::Kind> actions[] = {
        {"walkTo", Step::Kind::WalkTo},
        {"lookAt", Step::Kind::LookAt},
        {"press", Step::Kind::Press},
        {"down", Step::Kind::Down},
        {"release", Step::Kind::Release},
        {"hold", Step::Kind::Hold},
        {"wait", Step::Kind::Wait},
        {"expect", Step::Kind::Expect},
        {"pressButton", Step::Kind::PressButton},
        {"closeAd", Step::Kind::CloseAd},
        {"screenshot", Step::Kind::Screenshot},
    };
    for (size_t i = 0; i < list->size(); ++i) {
        const json& js = (*list)[i];
        std::string where = label + ": step " + std::to_string(i + 1);
        if (!js.is_object()) {
            error = where + ": a step is an object such as {\"walkTo\": \"Key\"}";
            return false;
        }
        Step s;
        // Counted over all keys and judged after the loop, so {"run": true} fails with none and
        // {"press": "a", "wait": 1} fails with two.
        int actionCount = 0;
        for (auto& [key, value] : js.items()) {
            bool isAction = false;
            for (auto& [name, kind] : actions) {
                if (key != name) continue;
                isAction = true;
                ++actionCount;
                s.kind = kind;
                if (kind == Step::Kind::Wait) {
                    // Zero is allowed; such a wait ends in the frame it begins.
                    if (!value.is_number() || value.get<float>() < 0) {
                        error = where + ": \"wait\" takes seconds";
                        return false;
                    }
                    s.seconds = value.get<float>();
                } else if (kind == Step::Kind::Expect) {
                    if (!value.is_object()) {
                        error = where + ": \"expect\" takes a condition object";
                        return false;
                    }
                    s.condition = value;
                } else if (kind == Step::Kind::CloseAd) {
                    // Demands true itself, so "closeAd": false is an error and not a step that
                    // quietly closes the ad.
                    if (value != json(true)) {
                        error = where + ": \"closeAd\" takes true";
                        return false;
                    }
                } else {
                    if (!value.is_string() || value.get<std::string>().empty()) {
                        error = where + ": \"" + key + "\" takes a name";
                        return false;
                    }
                    s.target = value.get<std::string>();
                }
            }
            if (isAction) continue;
            if (key == "run" && value.is_boolean()) {
                s.run = value.get<bool>();
            } else if (key == "seconds" && value.is_number()) {
                s.seconds = value.get<float>();
            } else if (key == "within" && value.is_number()) {
                s.within = value.get<float>();
            } else if (key == "stopAt" && value.is_number()) {
                s.stopAt = value.get<float>();
            } else if (key == "comment") {
            } else {
                // Also reached by a known option of the wrong type: "run": "yes" fails its type
                // test above and ends here.
                error = where + ": unknown or badly typed key \"" + key + "\"";
                return false;
            }
        }
        if (actionCount != 1) {
            error = where +
                    ": needs exactly one of walkTo, lookAt, press, down, release, hold, wait, expect, "
                    "pressButton, closeAd, screenshot";
            return false;
        }
        if (s.kind == Step::Kind::Expect) {
            static const char* subjects[] = {"setting", "static", "player", "enemy",
                                             "object",  "window", "scene",  "ad"};
            // Exactly one subject is required because CheckCondition takes the first it finds and
            // would ignore a second.
            int n = 0;
            for (const char* subject : subjects) n += s.condition.contains(subject) ? 1 : 0;
            if (n != 1) {
                error = where +
                        ": a condition names one of setting, static, player, enemy, object, window, scene, ad";
                return false;
            }
            if (s.condition.contains("enemy")) {
                bool known = false;
                for (auto& [name, get] : EnemyValues()) known = known || s.condition["enemy"] == name;
                if (!known) {
                    error = where + ": unknown enemy value " + Describe(s.condition["enemy"]);
                    return false;
                }
                const bool distance = s.condition["enemy"] == "distance";
                const bool bound = s.condition.contains("above") || s.condition.contains("below");
                // A distance needs a bound and the other enemy values must not have one, so
                // {"enemy": "isChasing", "above": 3} is refused. The bounds must be numbers
                // because CheckCondition reads them as floats without testing.
                if (distance != bound || (s.condition.contains("above") && !s.condition["above"].is_number()) ||
                    (s.condition.contains("below") && !s.condition["below"].is_number())) {
                    error = where + ": the enemy's distance is compared with \"above\" or \"below\" (metres)";
                    return false;
                }
            }
            if (s.condition.contains("ad")) {
                const json& ad = s.condition["ad"];
                if (ad != "banner" && ad != "fullScreen" && ad != "interstitial" && ad != "video") {
                    error = where + ": \"ad\" is one of banner, fullScreen, interstitial, video";
                    return false;
                }
            }
            if (s.condition.contains("static")) {
                bool known = false;
                for (auto& [name, get] : StaticValues()) known = known || s.condition["static"] == name;
                if (!known) {
                    error = where + ": unknown shared value " + Describe(s.condition["static"]);
                    return false;
                }
            }
            if (s.condition.contains("player")) {
                bool known = false;
                for (auto& [name, get] : PlayerValues()) known = known || s.condition["player"] == name;
                if (!known) {
                    error = where + ": unknown player value " + Describe(s.condition["player"]);
                    return false;
                }
            }
        }
        // Only walks get a default limit. For an expect or closeAd step, zero means the first look
        // decides.
        if (s.kind == Step::Kind::WalkTo && s.within <= 0.0f) s.within = kDefaultWalkLimit;
        // Keeps the step's JSON so that the failure line shows the step itself, not just its
        // number.
        s.label = "step " + std::to_string(i + 1) + " (" + js.dump() + ")";
        steps.push_back(std::move(s));
    }
    return true;
}

// One frame's work. Returning from inside the loop means the current step needs another frame or
// the run has failed; leaving the loop means that no step is left.
void ScriptedPlayer::PollInput() {
    if (done) return;
    // The scene's start-up hooks run in the first frame; act from the second on.
    if (Time::frameCount() < 1) return;
    // Steps are timed in unscaled seconds, so their limits do not stretch with the game's time
    // scale. The trace below goes by game time.
    float dt = Time::unscaledDeltaTime();
    if (Log::tracing() && static_cast<int>(Time::time()) != tracedSecond) {
        tracedSecond = static_cast<int>(Time::time());
        TraceWhereabouts("");
    }
    const bool held = Runtime::Get().worldHeld();
    // Several instant steps may pass in one frame; a step that waits ends the loop.
    while (!done && index < static_cast<int>(steps.size())) {
        const Step& s = steps[static_cast<size_t>(index)];
        const bool onTheAd = s.kind == Step::Kind::CloseAd || s.kind == Step::Kind::Screenshot ||
                             s.kind == Step::Kind::Wait ||
                             (s.kind == Step::Kind::Expect && s.condition.contains("ad"));
        // Leaves before elapsed grows, so a step held up by an ad does not use up its time limit.
        if (held && !onTheAd) return;
        if (!begun) {
            begun = true;
            elapsed = 0.0f;
            if (Log::tracing()) TraceWhereabouts(s.label.c_str());
            FirstPersonController* p = Player();
            // Lets a script go on after a catch, for instance to press a button in the window that
            // follows: only a catch during the step ends it.
            caughtBeforeStep = p && p->isCaught;
            if (!Begin(s)) return;  // failed
            // The frame's time belongs to what came before, so a new step starts at exactly 0.
            // LookAt and Screenshot rely on this to last into the next frame.
            dt = 0.0f;
        } else {
            elapsed += dt;
        }
        // A catch ends the run at once, unless the step is there to see it (or came after it);
        // a walk says how far it still had to go.
        if (FirstPersonController* p = Player();
            p && p->isCaught && !caughtBeforeStep && s.kind != Step::Kind::WalkTo && !ExpectsTheCatch(s))
            return Fail("the enemy caught the player " + Number(elapsed) + " s into the step");
        // False covers both "not yet" and "failed". Nothing more is to be done this frame in
        // either case, and done tells the two apart at the next call.
        if (!Advance(s, dt)) return;
        if (done) return;
        ++index;
        begun = false;
    }
    // A player without any steps also ends up here at once and finishes with code 0.
    if (!done) Finish();
}

// Does the part of a step that happens once. False comes back only after Fail; the comma
// expressions below call Fail and then yield false. Press, down, release and pressButton are
// complete here, and Advance ends them in the same frame.
bool ScriptedPlayer::Begin(const Step& s) {
    switch (s.kind) {
        case Step::Kind::WalkTo: {
            FirstPersonController* p = Player();
            if (!p) return Fail("no player in the scene"), false;
            GameObject* target = GameObject::Find(s.target);
            if (!target) return Fail("no active object named \"" + s.target + "\""), false;
            walk = std::make_unique<Walk>();
            walk->target = target;
            walk->running = s.run;
            const glm::vec3 from = p->transform().position(), to = target->transform().position();
            auto* nav = Runtime::Get().GetSystem<NavSystem>();
            glm::vec3 a, b;
            bool complete = false;
            // Both ends are first moved onto the mesh, within 2 m of the player and 3 m of the
            // target. If there is no mesh or either end finds no spot, the path stays empty and
            // the walk heads straight for the target.
            if (nav && nav->hasMesh() && nav->SamplePosition(from, a, 2.0f) &&
                nav->SamplePosition(to, b, 3.0f))
                nav->mesh().FindPath(a, b, walk->corners, complete);
            walk->corners.push_back(to);  // the last stretch goes to the object itself
            if (s.run) p->RunButtonDown();
            return true;
        }
        case Step::Kind::LookAt: {
            FirstPersonController* p = Player();
            if (!p) return Fail("no player in the scene"), false;
            GameObject* target = GameObject::Find(s.target);
            if (!target) return Fail("no active object named \"" + s.target + "\""), false;
            FacePoint(*p, AimPoint(*target));
            return true;
        }
        case Step::Kind::Press:
        case Step::Kind::Down:
        case Step::Kind::Release:
        case Step::Kind::Hold: {
            GameObject* o = InterfaceElement(s.target);
            if (!o) return Fail("the interface has no element \"" + s.target + "\""), false;
            Button* b = o->GetComponent<Button>();
            if (!b) return Fail("\"" + s.target + "\" is not a button"), false;
            // Release skips these tests, so a finger can still be lifted from a button that was
            // hidden or disabled after its down step.
            if (s.kind != Step::Kind::Release) {
                if (!o->activeInHierarchy()) return Fail("\"" + s.target + "\" is not shown"), false;
                if (!b->IsInteractable() || !b->enabled())
                    return Fail("\"" + s.target + "\" is not interactable"), false;
                // Down and hold stop after this call. A down step leaves the button pressed until
                // a release step names it, while hold lifts the finger itself in Advance.
                b->OnPointerDown(BotPointer());
            }
            if (s.kind == Step::Kind::Press || s.kind == Step::Kind::Release) {
                b->OnPointerUp(BotPointer());
                // Handling the press or release may have hidden the button, and a hidden one gets
                // no click.
                if (o->activeInHierarchy()) b->OnPointerClick(BotPointer());
            }
            return true;
        }
        case Step::Kind::PressButton: {
            std::string why;
            Button* b = SceneButton(s.target, why);
            if (!b) return Fail(why), false;
            b->OnPointerDown(BotPointer());
            b->OnPointerUp(BotPointer());
            // Tested again because the calls above may have hidden the button or its window.
            if (b->gameObject().activeInHierarchy()) b->OnPointerClick(BotPointer());
            return true;
        }
        case Step::Kind::CloseAd:
            if (!Runtime::Get().GetSystem<AdsSystem>()) return Fail("this run has no ad service"), false;
            // Forgets the ad of an earlier closeAd step; otherwise this one would take that ad's
            // absence for success.
            pressedAdOpenedAt = -1.0;
            return true;
        case Step::Kind::Screenshot: {
            auto* renderer = Runtime::Get().GetSystem<Renderer>();
            if (!renderer) return Fail("this run has no renderer"), false;
            // Only a request; Advance reads the result a frame later.
            renderer->RequestScreenshot(s.target);
            return true;
        }
        case Step::Kind::Wait:
        case Step::Kind::Expect:
            return true;
    }
    return true;
}

// True once the step has held. False means that it goes on, or that Fail was called.
bool ScriptedPlayer::Advance(const Step& s, float dt) {
    switch (s.kind) {
        case Step::Kind::WalkTo:
            return AdvanceWalk(s, dt);
        case Step::Kind::Wait:
            return elapsed >= s.seconds;
        // The view turns now; the scans of this frame's update see the target, so the step ends
        // at the next frame, when the buttons they offer can be pressed.
        case Step::Kind::LookAt:
            return elapsed > 0.0f;
        case Step::Kind::Hold: {
            // The button is looked up again because it may have gone during the hold. In that case
            // there is nothing to release and the step still counts as held.
            if (elapsed < s.seconds) return false;
            GameObject* o = InterfaceElement(s.target);
            Button* b = o ? o->GetComponent<Button>() : nullptr;
            if (b) {
                b->OnPointerUp(BotPointer());
                if (o->activeInHierarchy()) b->OnPointerClick(BotPointer());
            }
            return true;
        }
        case Step::Kind::Expect: {
            std::string actual;
            if (CheckCondition(s.condition, actual)) return true;
            // The condition is tested before the clock, so one that comes true in the last frame
            // still holds. The small margin absorbs rounding in the summed frame times, which
            // could otherwise add a frame to the limit.
            if (elapsed + 1e-4f >= s.within) {
                Fail(s.within > 0.0f ? "still not so after " + Number(s.within) + " s: " + actual : actual);
                return false;
            }
            return false;
        }
        case Step::Kind::CloseAd:
            return AdvanceCloseAd(s);
        // The picture is taken at the end of the frame the step began in.
        case Step::Kind::Screenshot: {
            if (elapsed <= 0.0f) return false;
            auto* renderer = Runtime::Get().GetSystem<Renderer>();
            if (!renderer || !renderer->lastScreenshotOk())
                return Fail("the screenshot " + s.target + " was not written"), false;
            return true;
        }
        default:
            return true;
    }
}

// Waits (up to `within`) for a full-screen ad with its close button, presses the button through
// the pointer path the player's finger takes, so the ad's own pointer handling decides; then the
// ad must go within a second.
bool ScriptedPlayer::AdvanceCloseAd(const Step& s) {
    auto* ads = Runtime::Get().GetSystem<AdsSystem>();
    const AdNetwork::FullScreenAd* ad = ads ? ads->network().fullScreen() : nullptr;
    if (pressedAdOpenedAt >= 0.0) {
        // The opening time identifies the ad. If the pressed one opened at 12.0 and the one now
        // showing at 15.5, the first has closed and the step has held.
        if (!ad || ad->openedAt != pressedAdOpenedAt) return true;
        if (elapsed - pressedAt < 1.0f) return false;
        return Fail("the ad is still open 1 s after its close button was pressed"), false;
    }
    const glm::vec4 close = ads ? ads->CloseButtonRect() : glm::vec4(0.0f);
    // A rectangle without width means that no close button is offered.
    if (!ad || close.z <= 0.0f) {
        if (elapsed + 1e-4f < s.within) return false;
        const std::string why = !ad ? "no full-screen ad is open" : "the open ad shows no close button";
        return Fail(s.within > 0.0f ? why + " after " + Number(s.within) + " s" : why), false;
    }
    // The rectangle is x, y, width, height: (100, 20, 40, 40) has its centre at (120, 40).
    const glm::vec2 centre(close.x + close.z * 0.5f, close.y + close.w * 0.5f);
    Input::InjectPointer(BotPointer().id, PointerPhase::Down, centre);
    Input::InjectPointer(BotPointer().id, PointerPhase::Up, centre);
    // Remembering the ad switches the next calls to the branch that waits for it to go, so the
    // button is pressed only once per step.
    pressedAdOpenedAt = ad->openedAt;
    pressedAt = elapsed;
    return false;
}

// The order of the tests decides the outcome: a vanished target is success even if the player was
// just caught, but a catch comes before arrival and arrival before the time limit. Only when none
// applies does the walk steer for another frame.
bool ScriptedPlayer::AdvanceWalk(const Step& s, float dt) {
    // EndWalk destroys the object behind this reference, so each branch that calls it returns
    // without touching w again.
    Walk& w = *walk;
    FirstPersonController* p = Player();
    if (!p) return Fail("the player is gone"), false;
    // A pick-up the player walked into is gone: it was reached.
    if (!w.target || !w.target->activeInHierarchy()) {
        EndWalk();
        return true;
    }
    const glm::vec3 pos = p->transform().position();
    const glm::vec3 goal = w.target->transform().position();
    const float distance = HorizontalDistance(pos, goal);
    // A caught player walks no more: say so now rather than when the time is up.
    if (p->isCaught) {
        EndWalk();
        Fail("the enemy caught the player on the way to \"" + s.target + "\" (" + Number(distance) + " m away, " +
             Number(elapsed) + " s into the walk)");
        return false;
    }
    // Measured on the ground plane, so a difference in height neither delays nor prevents arrival.
    if (distance <= s.stopAt) {
        EndWalk();
        return true;
    }
    if (elapsed >= s.within) {
        EndWalk();
        Fail("did not reach \"" + s.target + "\" within " + Number(s.within) + " s (" + Number(distance) +
             " m away)");
        return false;
    }
    // Progress counts in steps of more than 5 cm, against the best so far and not the last frame.
    // From a best of 4.00 m, 3.97 changes nothing but 3.94 does, so slow movement still adds up
    // while trembling on the spot does not. The distance is the straight line to the target, so a
    // long detour can also let the timer run.
    if (distance < w.best - 0.05f) {
        w.best = distance;
        w.sinceProgress = 0.0f;
    } else {
        w.sinceProgress += dt;
    }
    // Stuck on a corner: plan again from here.
    if (w.sinceProgress > kStuckSeconds) {
        w.sinceProgress = 0.0f;
        // Starting from the current distance gives the new path its full time; an older, smaller
        // best might not be beaten for a while.
        w.best = distance;
        w.corners.clear();
        w.next = 0;
        auto* nav = Runtime::Get().GetSystem<NavSystem>();
        glm::vec3 a, b;
        bool complete = false;
        if (nav && nav->hasMesh() && nav->SamplePosition(pos, a, 2.0f) && nav->SamplePosition(goal, b, 3.0f))
            nav->mesh().FindPath(a, b, w.corners, complete);
        // Keeps the list from being empty when no path was found, as corners[next] is read below.
        w.corners.push_back(goal);
    }
    // Skips all corners already within reach, but never the last, which keeps the index valid and
    // the player heading for the target until a test above ends the walk.
    while (w.next + 1 < w.corners.size() && HorizontalDistance(pos, w.corners[w.next]) < kCornerReached)
        ++w.next;
    const glm::vec3 corner = w.corners[w.next];
    // The walk steers by turning the body: a corner due +x gives 90 degrees, one due +z gives 0.
    FaceYaw(*p, glm::degrees(std::atan2(corner.x - pos.x, corner.z - pos.z)));
    VirtualInput::SetAxis(vocab::AxisHorizontal, 0.0f);
    // Full forward, set again in each frame of the walk; the side axis stays at zero because the
    // heading does the steering.
    VirtualInput::SetAxis(vocab::AxisVertical, 1.0f);
    return false;
}

// True whatever "equals" says, so expecting isCaught to be false is also left to CheckCondition.
// The kind is tested first because value() throws on JSON that is not an object.
bool ScriptedPlayer::ExpectsTheCatch(const Step& s) {
    return s.kind == Step::Kind::Expect && s.condition.value("player", std::string()) == "isCaught";
}

// Puts back what the walk changed: both axes and, after a run, the button. Fail calls it for every
// kind of step and perhaps a second time, so it must work without a walk; then only the axes are
// set.
void ScriptedPlayer::EndWalk() {
    VirtualInput::SetAxis(vocab::AxisVertical, 0.0f);
    VirtualInput::SetAxis(vocab::AxisHorizontal, 0.0f);
    if (walk && walk->running)
        if (FirstPersonController* p = Player()) p->RunButtonUp();
    walk.reset();
}

// Tells whether the condition holds now and leaves in actual what was found, for the failure
// message. It changes nothing in the game, so PollInput can repeat it each frame until the limit.
bool ScriptedPlayer::CheckCondition(const json& c, std::string& actual) const {
    auto compare = [&](const std::string& what, const json& value) {
        // Without "equals" a value is expected to be true, which suits the flags; a count or other
        // number needs its "equals".
        const json expected = c.contains("equals") ? c["equals"] : json(true);
        actual = what + " is " + value.dump() + ", expected " + expected.dump();
        return SameValue(value, expected);
    };
    if (c.contains("setting")) {
        const std::string key = Describe(c["setting"]);
        const json expected = c.value("equals", json(0));
        // The way the expected number is written picks the getter: 1 reads the setting as an
        // integer, 1.0 as a float. A volume is therefore compared with 1.0.
        json value =
            expected.is_number_integer() ? json(Settings::GetInt(key)) : json(Settings::GetFloat(key));
        return compare("setting \"" + key + "\"", value);
    }
    if (c.contains("static")) {
        for (auto& [name, get] : StaticValues())
            if (c["static"] == name) return compare(name, get());
        return false;
    }
    if (c.contains("player")) {
        FirstPersonController* p = Player();
        if (!p) {
            actual = "no player in the scene";
            return false;
        }
        for (auto& [name, get] : PlayerValues())
            if (c["player"] == name) return compare("player " + name, get(*p));
        return false;
    }
    if (c.contains("enemy")) {
        GameObject* o = GameObject::FindWithTag(vocab::TagEnemy);
        EnemyControl* e = o ? o->GetComponent<EnemyControl>() : nullptr;
        if (!e) {
            actual = "no enemy in the scene";
            return false;
        }
        for (auto& [name, get] : EnemyValues()) {
            if (c["enemy"] != name) continue;
            const json value = get(*e);
            if (name != "distance") return compare("enemy " + name, value);
            // The distance is null when no object carries the player's tag.
            if (!value.is_number()) {
                actual = "no player in the scene";
                return false;
            }
            const float d = value.get<float>();
            actual = "the enemy is " + Number(d) + " m from the player";
            // Both bounds are strict and one left out does not limit: with above 5 and below 10,
            // 7.2 m holds and exactly 5 m does not.
            return (!c.contains("above") || d > c["above"].get<float>()) &&
                   (!c.contains("below") || d < c["below"].get<float>());
        }
        return false;
    }
    if (c.contains("object")) {
        const bool wanted = c.value("active", true);
        // An object that does not exist counts as not active, so "active": false holds for it too.
        const bool active = GameObject::Find(Describe(c["object"])) != nullptr;
        actual = "object \"" + Describe(c["object"]) + "\" is " + (active ? "active" : "not active");
        return active == wanted;
    }
    if (c.contains("window")) {
        const bool wanted = c.value("shown", true);
        GameObject* o = InterfaceElement(Describe(c["window"]));
        // A name the interface lacks counts as not shown, so "shown": false holds for it; actual
        // tells the two cases apart.
        const bool shown = o && o->activeInHierarchy();
        actual = "\"" + Describe(c["window"]) + "\" is " +
                 (o ? (shown ? "shown" : "hidden") : "not in the interface");
        return shown == wanted;
    }
    if (c.contains("ad")) {
        const bool wanted = c.value("shown", true);
        const std::string kind = Describe(c["ad"]);
        const std::shared_ptr<AdNetwork> net = AdNetwork::Current();
        // Stays false without an ad network, so expecting no ad holds in such a run.
        bool shown = false;
        if (net && kind == "banner") {
            shown = !net->VisibleBanners().empty();
        } else if (net && net->fullScreen()) {
            const auto k = net->fullScreen()->kind;
            using K = AdNetwork::FullScreenAd::Kind;
            // "fullScreen" accepts either kind of ad, the other two words only their own.
            shown = kind == "fullScreen" || (kind == "interstitial" && k == K::Interstitial) ||
                    (kind == "video" && k == K::Video);
        }
        actual = "the " + kind + " ad is " + (shown ? "shown" : "not shown");
        return shown == wanted;
    }
    if (c.contains("scene")) {
        const std::string name = SceneManager::GetActiveScene().name;
        actual = "the scene is \"" + name + "\"";
        return c["scene"] == name;
    }
    return false;
}

// With --trace, where the player and the enemy are and what the enemy is doing: what a level's
// script is timed against.
void ScriptedPlayer::TraceWhereabouts(const char* when) const {
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << "bot: t=" << Time::time() << " s";
    // Empty for the line logged each second, the step's label when a step begins.
    if (*when) line << " " << when;
    auto at = [&](const char* who, GameObject* o) {
        // An object the scene does not have is simply left out of the line.
        if (!o) return;
        const glm::vec3 v = o->transform().position();
        line << ", " << who << " (" << v.x << ", " << v.y << ", " << v.z << ")";
    };
    FirstPersonController* p = Player();
    at("player", p ? &p->gameObject() : nullptr);
    GameObject* enemy = GameObject::FindWithTag(vocab::TagEnemy);
    at("enemy", enemy);
    // Only the first flag that is set is printed, so a dizzy enemy reads as dizzy even if it is
    // also chasing.
    if (EnemyControl* e = enemy ? enemy->GetComponent<EnemyControl>() : nullptr)
        line << (e->isDizzy ? " dizzy" : e->isChasing ? " chasing" : e->isWaiting ? " waiting" : " patrolling");
    if (p && p->isHidden) line << ", player hidden";
    if (p && p->isCaught) line << ", player caught";
    if (p && p->levelWon) line << ", level won";
    Log::Trace(line.str());
}

void ScriptedPlayer::Fail(const std::string& why) {
    // The first failure wins; a later one would overwrite the line that names the real cause.
    if (done) return;
    // Lets go of the movement input and the run button, since the game may still run frames before
    // it quits.
    EndWalk();
    done = true;
    code = 1;
    // Falls back to the file's name when the index is past the last step and there is no label to
    // show.
    const std::string& label =
        index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)].label : file;
    failure = "bot: " + file + ": " + label + " failed: " + why;
    Log::Error(failure);
    Runtime::Get().RequestQuit();
}

// Reached only when every step has held. The quit is a request, and done keeps PollInput idle
// until it takes effect.
void ScriptedPlayer::Finish() {
    done = true;
    code = 0;
    Log::Info("bot: " + file + ": all " + std::to_string(steps.size()) + " steps held");
    Runtime::Get().RequestQuit();
}

std::unique_ptr<EngineSystem> MakeScriptedPlayer(const std::string& file, std::string& error) {
    auto bot = std::make_unique<ScriptedPlayer>();
    // A failed load destroys the half-filled player here, which also clears the shared pointer its
    // constructor set.
    if (!bot->Load(file, error)) return nullptr;
    return bot;
}
