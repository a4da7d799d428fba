#pragma once

#include <string>

#include <nlohmann/json.hpp>

// How the scripted player writes values into its failure and trace lines.
class BotText {
public:
    // Three significant digits.
    static std::string Number(float v);
    // A string as it is, anything else as JSON.
    static std::string Describe(const nlohmann::json& j);
    // JSON that never throws on text that is not UTF-8.
    static std::string Dump(const nlohmann::json& j);
};
