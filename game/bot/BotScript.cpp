/*
 * Turns a script file or JSON in memory into a checked list of steps. Load reads the file and
 * hands the JSON to Parse, which passes each list element to ParseStep; that matches the keys
 * against the action table and lets ReadAction check the action's value. The first error stops the
 * reading and travels back up in the error string, and the step list is then left empty, so a
 * caller never gets part of a script.
 */
#include "game/bot/BotScript.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/input/Input.h"
#include "game/bot/BotConditions.h"

using nlohmann::json;

namespace {

constexpr float kDefaultWalkLimit = 60.0f;
// Far deeper than any script needs; keeps a hostile file from exhausting the stack later.
constexpr int kMaxDepth = 32;

// Not derived from std::exception, so it needs a handler of its own in Load.
struct TooDeep {};

// The keys that count as actions. A kind without an entry here cannot be written in a script, as
// its key would be refused as unknown.
const std::pair<const char*, BotStep::Kind> kActions[] = {
    {"walkTo", BotStep::Kind::WalkTo},
    {"lookAt", BotStep::Kind::LookAt},
    {"press", BotStep::Kind::Press},
    {"down", BotStep::Kind::Down},
    {"release", BotStep::Kind::Release},
    {"hold", BotStep::Kind::Hold},
    {"wait", BotStep::Kind::Wait},
    {"expect", BotStep::Kind::Expect},
    {"pressButton", BotStep::Kind::PressButton},
    {"closeAd", BotStep::Kind::CloseAd},
    {"screenshot", BotStep::Kind::Screenshot},
    {"key", BotStep::Kind::Key},
};

// Reads an action's value into the step; false with the reason.
bool ReadAction(const std::string& key, BotStep::Kind kind, const json& value, const std::string& where,
                BotStep& s, std::string& error) {
    s.kind = kind;
    switch (kind) {
        case BotStep::Kind::Wait:
            if (!value.is_number() || value.get<float>() < 0)
                return error = where + ": \"wait\" takes seconds", false;
            s.seconds = value.get<float>();
            return true;
        case BotStep::Kind::Expect:
            if (!value.is_object()) return error = where + ": \"expect\" takes a condition object", false;
            s.condition = value;
            return BotConditions::Validate(value, where, error);
        case BotStep::Kind::CloseAd:
            // Only the boolean passes; 1 or the string "true" is refused.
            if (value != json(true)) return error = where + ": \"closeAd\" takes true", false;
            return true;
        case BotStep::Kind::Key:
            if (!value.is_string() || qm::Input::KeyFromName(value.get<std::string>()) == qm::Key::None)
                return error = where + ": \"key\" takes a key name such as \"w\" or \"left shift\"", false;
            s.target = value.get<std::string>();
            return true;
        default:
            // Only the form of the name is checked here. Whether such an object or button exists
            // is found out when the step begins, since it may appear only during play.
            if (!value.is_string() || value.get<std::string>().empty())
                return error = where + ": \"" + key + "\" takes a name", false;
            s.target = value.get<std::string>();
            return true;
    }
}

}  // namespace

bool BotScript::Load(const std::string& path, std::vector<BotStep>& steps, std::string& error) {
    steps.clear();
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only on reading, which would give a
    // misleading syntax error.
    if (std::filesystem::is_directory(path, ec)) return error = path + ": is a folder, not a file", false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path + ": cannot open the script", false;
    try {
        // Called by the parser as it goes, so the throw stops it before a deeper tree is built.
        // Returning true keeps the element; false would drop it from the result.
        const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        };
        return Parse(json::parse(in, depthLimit), path, steps, error);
    } catch (const TooDeep&) {
        error = path + ": nested more than " + std::to_string(kMaxDepth) + " levels deep";
    } catch (const json::exception& e) {
        // json::exception derives from std::exception, so this handler must come before the
        // general one.
        error = path + ": syntax error: " + e.what();
    } catch (const std::exception& e) {
        error = path + ": cannot read the script: " + e.what();
    }
    steps.clear();
    return false;
}

bool BotScript::Parse(const json& script, const std::string& label, std::vector<BotStep>& steps,
                      std::string& error) {
    steps.clear();
    const json* list = &script;
    if (script.is_object()) {
        // Checked first because the const operator[] below must not be used with a missing key.
        // Other keys beside "steps" are ignored.
        if (!script.contains("steps"))
            return error = label + ": a script is a list of steps, or an object with \"steps\"", false;
        list = &script["steps"];
    }
    if (!list->is_array() || list->empty())
        return error = label + ": \"steps\" must be a list of at least one step", false;
    try {
        for (size_t i = 0; i < list->size(); ++i) {
            BotStep s;
            const std::string where = label + ": step " + std::to_string(i + 1);
            if (!ParseStep((*list)[i], where, s, error)) {
                steps.clear();
                return false;
            }
            // Keeps the step's own JSON for failure lines: a first step that waits two seconds is
            // labelled step 1 ({"wait":2}). Invalid UTF-8 is replaced, where the default handler
            // would throw.
            s.label = "step " + std::to_string(i + 1) + " (" +
                      (*list)[i].dump(-1, ' ', false, json::error_handler_t::replace) + ")";
            // Only finished steps are added, so the handler below can number the failing one as
            // size + 1: with two steps stored, it names step 3.
            steps.push_back(std::move(s));
        }
    } catch (const std::exception& e) {
        // Only a value the checks above missed gets here; say where, never crash the run.
        error = label + ": step " + std::to_string(steps.size() + 1) + ": " + e.what();
        steps.clear();
        return false;
    }
    return true;
}

bool BotScript::ParseStep(const json& js, const std::string& where, BotStep& s, std::string& error) {
    if (!js.is_object()) return error = where + ": a step is an object such as {\"walkTo\": \"Key\"}", false;
    int actionCount = 0;
    // The library keeps object keys sorted, so they come in alphabetical order, not file order.
    // With "seconds": 5 and "wait": 2 in one step, "wait" is read last and the step waits 2
    // seconds.
    for (auto& [key, value] : js.items()) {
        bool isAction = false;
        for (auto& [name, kind] : kActions) {
            if (key != name) continue;
            isAction = true;
            ++actionCount;
            if (!ReadAction(key, kind, value, where, s, error)) return false;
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
        } else if (key != "comment") {
            // A known key with a value of the wrong type falls through to here too, such as
            // "seconds": "5". A "comment" may hold anything.
            return error = where + ": unknown or badly typed key \"" + key + "\"", false;
        }
    }
    if (actionCount != 1)
        return error = where +
                       ": needs exactly one of walkTo, lookAt, press, down, release, hold, wait, expect, "
                       "pressButton, closeAd, screenshot",
               false;
    // Done after the loop, when the kind is settled and any "within" has been read. Zero or less
    // means the 60-second default for a walk, while expect and closeAd keep it and do not wait.
    if (s.kind == BotStep::Kind::WalkTo && s.within <= 0.0f) s.within = kDefaultWalkLimit;
    return true;
}
