/*
 * Turns numbers and JSON into message text: 12.345 becomes 12.3, 1234 becomes 1.23e+03, and JSON
 * stays on one line.
 */
#include "game/bot/BotText.h"

#include <iomanip>
#include <sstream>

std::string BotText::Number(float v) {
    std::ostringstream out;
    out << std::setprecision(3) << v;
    return out.str();
}

std::string BotText::Describe(const nlohmann::json& j) {
    return j.is_string() ? j.get<std::string>() : Dump(j);
}

std::string BotText::Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
