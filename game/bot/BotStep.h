#pragma once

#include <string>

#include <nlohmann/json.hpp>

// One step of a scripted player's file (docs/scripted-player.md), as read and checked.
struct BotStep {
    enum class Kind {
        WalkTo,
        LookAt,
        Press,
        Down,
        Release,
        Hold,
        Wait,
        Expect,
        PressButton,
        CloseAd,
        Screenshot,
        Key
    };
    Kind kind = Kind::Wait;
    std::string target;        // object name, interface member name, or screenshot file
    bool run = false;          // walkTo: hold the run button on the way
    float seconds = 0.0f;      // wait, hold, key
    float within = 0.0f;       // walkTo, expect, closeAd: time limit in seconds
    float stopAt = 0.4f;       // walkTo: arrived when this near, metres (horizontal)
    nlohmann::json condition;  // expect: checked by BotConditions
    std::string label;         // how the failure line names the step
};
