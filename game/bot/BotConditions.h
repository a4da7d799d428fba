#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The conditions an `expect` step checks: settings, shared values, the player's and the enemy's
// values, objects, interface elements, ads and the running scene (docs/scripted-player.md).
class BotConditions {
public:
    // At load: the condition names one known subject with values of the right types; false
    // with the reason, prefixed by where.
    static bool Validate(const nlohmann::json& c, const std::string& where, std::string& error);
    // Each frame: whether it holds now; actual says what was found instead.
    static bool Check(const nlohmann::json& c, std::string& actual);
    // A step that waits for the catch is not failed by it.
    static bool ExpectsTheCatch(const nlohmann::json& c);
};
