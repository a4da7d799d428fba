#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/bot/BotStep.h"

// Reads a scripted player's file into its steps. Never throws: whatever the input, a bad file
// gives false and one line naming the file, the step and the key or value at fault.
class BotScript {
public:
    static bool Load(const std::string& path, std::vector<BotStep>& steps, std::string& error);
    // The same from JSON in memory; label names it in errors.
    static bool Parse(const nlohmann::json& script, const std::string& label, std::vector<BotStep>& steps,
                      std::string& error);

private:
    static bool ParseStep(const nlohmann::json& js, const std::string& where, BotStep& s, std::string& error);
};
