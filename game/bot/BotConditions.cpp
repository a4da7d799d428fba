/*
 * Evaluates the conditions a bot script states about the running game, each a JSON object naming
 * one subject. Validate checks the shape and the names before anything runs; Check then reads the
 * live value and describes what it found, so a failed expectation can be reported. Both use the
 * same name-to-getter tables, which keeps the accepted names and the readable ones in step. Check
 * relies on Validate having passed, since it converts several fields without testing their type
 * again.
 */
#include "game/bot/BotConditions.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "game/ads/ADSControl.h"
#include "game/bot/BotFinger.h"
#include "game/bot/BotText.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/ControlTypeScript.h"
#include "game/ui/MainMenuScript.h"
#include "game/world/EnemyControl.h"
#include "game/world/MinimapCameraScript.h"

using namespace qm;
using nlohmann::json;

namespace {

// Pairs a script name with a getter that returns JSON, so flags, counts and floats all go through
// one comparison. A new row is enough for both Validate and Check to know the name.
template <class Subject>
using ValueTable = std::vector<std::pair<std::string, std::function<json(const Subject&)>>>;
struct NoSubject {};

// Shared static values a script may expect, by "Class.field".
const ValueTable<NoSubject>& StaticValues() {
    // Static because Lookup returns pointers into the table, which must stay valid after the call.
    static const ValueTable<NoSubject> values = {
        {"MainMenuScript.levelToLoad", [](const NoSubject&) { return json(MainMenuScript::levelToLoad); }},
        {"ControlTypeScript.controlScheme",
         [](const NoSubject&) { return json(ControlTypeScript::controlScheme); }},
        {"MinimapCameraScript.playerFloor",
         [](const NoSubject&) { return json(MinimapCameraScript::playerFloor); }},
        {"MinimapCameraScript.enemyFloor",
         [](const NoSubject&) { return json(MinimapCameraScript::enemyFloor); }},
        {"ADSControl.adsOff", [](const NoSubject&) { return json(ADSControl::adsOff); }},
    };
    return values;
}

// Public values of the player component a script may expect.
const ValueTable<FirstPersonController>& PlayerValues() {
    using P = FirstPersonController;
    static const ValueTable<P> values = {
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
const ValueTable<EnemyControl>& EnemyValues() {
    using E = EnemyControl;
    static const ValueTable<E> values = {
        {"isChasing", [](const E& e) { return json(e.isChasing); }},
        {"isWaiting", [](const E& e) { return json(e.isWaiting); }},
        {"isDizzy", [](const E& e) { return json(e.isDizzy); }},
        {"distance",
         [](const E& e) {
             GameObject* p = GameObject::FindWithTag(vocab::TagPlayer);
             // Null marks a distance that cannot be measured; Check tests for it before converting
             // to a number.
             if (!p) return json(nullptr);
             glm::vec3 d = p->transform().position() - e.transform().position();
             // Height is left out: an offset of (3, 2, 4) gives 5, the same as it would on one
             // level.
             return json(std::sqrt(d.x * d.x + d.z * d.z));
         }},
    };
    return values;
}

// The name is compared as JSON, so a number or a list given as a name simply matches nothing and
// is reported as unknown.
template <class Subject>
const std::function<json(const Subject&)>* Lookup(const ValueTable<Subject>& table, const json& name) {
    for (auto& [key, get] : table)
        if (name == key) return &get;
    return nullptr;
}

// Numbers match within a tolerance that grows with the expected value: 0.0001 for an expected 0.5,
// but 0.02 for an expected 200. Integers and floats mix freely, so 2 equals 2.0. Other values need
// the same JSON type, so a flag that is true does not match an expected 1.
bool SameValue(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number())
        return std::abs(actual.get<double>() - expected.get<double>()) <=
               1e-4 * std::max(1.0, std::abs(expected.get<double>()));
    return actual == expected;
}

// A missing key passes because the flag is optional. Any other type has to be refused here, as
// Check reads these keys with get<bool>(), which throws on a mismatch.
bool IsFlag(const json& c, const char* key) {
    return !c.contains(key) || c[key].is_boolean();
}

// Null covers both a scene with no tagged object and a tagged object that lacks the component.
FirstPersonController* Player() {
    GameObject* o = GameObject::FindWithTag(vocab::TagPlayer);
    return o ? o->GetComponent<FirstPersonController>() : nullptr;
}

}  // namespace

// The returns use the comma operator: the message is assigned to error first, then false is
// returned. error is left untouched on success.
bool BotConditions::Validate(const json& c, const std::string& where, std::string& error) {
    static const char* subjects[] = {"setting", "static", "player", "enemy",
                                     "object",  "window", "scene",  "ad"};
    int n = 0;
    // Exactly one subject is required because Check answers for the first one it meets. {"player":
    // "hasKey", "enemy": "isDizzy"} counts 2 and is refused, and so is an empty condition with 0.
    for (const char* subject : subjects) n += c.contains(subject) ? 1 : 0;
    if (n != 1)
        return error = where +
                       ": a condition names one of setting, static, player, enemy, object, window, scene, ad",
               false;
    if (!IsFlag(c, "active") || !IsFlag(c, "shown"))
        return error = where + ": \"active\" and \"shown\" take true or false", false;
    for (const char* bound : {"above", "below"})
        if (c.contains(bound) && !c[bound].is_number())
            return error = where + ": \"" + bound + "\" takes metres", false;
    if (c.contains("floor") && (!c.contains("enemy") || !c["floor"].is_number_integer()))
        return error = where + ": \"floor\" takes the enemy's storey number", false;
    if (c.contains("enemy")) {
        if (!Lookup(EnemyValues(), c["enemy"]))
            return error = where + ": unknown enemy value " + BotText::Describe(c["enemy"]), false;
        const bool distance = c["enemy"] == "distance";
        const bool bound = c.contains("above") || c.contains("below");
        // Refuses two mistakes at once: a distance with no bound, which would hold at any range,
        // and a bound on a flag such as isDizzy, which Check would ignore. Giving both bounds is
        // allowed and describes a band.
        if (distance != bound)
            return error = where + ": the enemy's distance is compared with \"above\" or \"below\" (metres)",
                   false;
    }
    if (c.contains("ad")) {
        const json& ad = c["ad"];
        if (ad != "banner" && ad != "fullScreen" && ad != "interstitial" && ad != "video")
            return error = where + ": \"ad\" is one of banner, fullScreen, interstitial, video", false;
    }
    if (c.contains("static") && !Lookup(StaticValues(), c["static"]))
        return error = where + ": unknown shared value " + BotText::Describe(c["static"]), false;
    if (c.contains("player") && !Lookup(PlayerValues(), c["player"]))
        return error = where + ": unknown player value " + BotText::Describe(c["player"]), false;
    return true;
}

// Goes by the value's name alone; "equals" is not consulted.
bool BotConditions::ExpectsTheCatch(const json& c) {
    return c.contains("player") && c["player"] == "isCaught";
}

// actual receives a readable account of what was found, on success as well as on failure. Objects
// are looked up afresh on each call, so no pointer is held from one check to the next.
bool BotConditions::Check(const json& c, std::string& actual) {
    auto compare = [&](const std::string& what, const json& value) {
        // Without "equals" the value is expected to be true, so {"player": "hasKey"} is complete
        // as it stands.
        const json expected = c.contains("equals") ? c["equals"] : json(true);
        actual = what + " is " + BotText::Dump(value) + ", expected " + BotText::Dump(expected);
        return SameValue(value, expected);
    };
    if (c.contains("setting")) {
        const std::string key = BotText::Describe(c["setting"]);
        const json expected = c.contains("equals") ? c["equals"] : json(0);
        // The expected value's type selects the getter: 3 reads the setting as an integer, 0.5 as
        // a float.
        json value =
            expected.is_number_integer() ? json(Settings::GetInt(key)) : json(Settings::GetFloat(key));
        return compare("setting \"" + key + "\"", value);
    }
    if (c.contains("static")) {
        const auto* get = Lookup(StaticValues(), c["static"]);
        return get && compare(BotText::Describe(c["static"]), (*get)(NoSubject{}));
    }
    if (c.contains("player")) {
        FirstPersonController* p = Player();
        if (!p) return actual = "no player in the scene", false;
        const auto* get = Lookup(PlayerValues(), c["player"]);
        return get && compare("player " + BotText::Describe(c["player"]), (*get)(*p));
    }
    if (c.contains("enemy")) {
        GameObject* o = GameObject::FindWithTag(vocab::TagEnemy);
        EnemyControl* e = o ? o->GetComponent<EnemyControl>() : nullptr;
        if (!e) return actual = "no enemy in the scene", false;
        // "floor": and the enemy is on that storey (the one the minimap shows).
        if (c.contains("floor") && MinimapCameraScript::enemyFloor != c["floor"].get<int>())
            return actual = "the enemy is on storey " + std::to_string(MinimapCameraScript::enemyFloor),
                   false;
        // The storey test above comes first, so on the wrong storey the condition fails whatever
        // the named value is.
        const auto* get = Lookup(EnemyValues(), c["enemy"]);
        if (!get) return false;
        const json value = (*get)(*e);
        if (c["enemy"] != "distance") return compare("enemy " + BotText::Describe(c["enemy"]), value);
        // The enemy exists at this point, so a null distance can only mean that the player was not
        // found.
        if (!value.is_number()) return actual = "no player in the scene", false;
        const float d = value.get<float>();
        actual = "the enemy is " + BotText::Number(d) + " m from the player";
        // Both bounds are strict and a missing one passes. With above 2 and below 5, a distance of
        // 3 holds, while exactly 2 or exactly 5 does not.
        return (!c.contains("above") || d > c["above"].get<float>()) &&
               (!c.contains("below") || d < c["below"].get<float>());
    }
    if (c.contains("object")) {
        const bool wanted = !c.contains("active") || c["active"].get<bool>();
        // A name that matches nothing counts as not active, so "active": false also holds for an
        // object that does not exist.
        const bool active = GameObject::Find(BotText::Describe(c["object"])) != nullptr;
        actual = "object \"" + BotText::Describe(c["object"]) + "\" is " + (active ? "active" : "not active");
        return active == wanted;
    }
    if (c.contains("window")) {
        const bool wanted = !c.contains("shown") || c["shown"].get<bool>();
        GameObject* o = BotFinger::InterfaceElement(BotText::Describe(c["window"]));
        const bool shown = o && o->activeInHierarchy();
        // An element that is missing and one that is hidden both count as not shown; only the
        // message tells them apart.
        actual = "\"" + BotText::Describe(c["window"]) + "\" is " +
                 (o ? (shown ? "shown" : "hidden") : "not in the interface");
        return shown == wanted;
    }
    if (c.contains("ad")) {
        const bool wanted = !c.contains("shown") || c["shown"].get<bool>();
        const std::string kind = BotText::Describe(c["ad"]);
        const std::shared_ptr<AdNetwork> net = AdNetwork::Current();
        // Stays false when there is no ad network or no full-screen ad is open, so "shown": false
        // holds in those cases.
        bool shown = false;
        if (net && kind == "banner") {
            shown = !net->VisibleBanners().empty();
        } else if (net && net->fullScreen()) {
            const auto k = net->fullScreen()->kind;
            using K = AdNetwork::FullScreenAd::Kind;
            // "fullScreen" accepts whichever kind is open, while the other two names also require
            // the kind to match.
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
    // Reached only when no subject is present, which Validate refuses.
    return false;
}
