#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/EngineSystem.h"
#include "game/bot/BotFinger.h"
#include "game/bot/BotStep.h"

class BotWalk;

// The scripted player: plays the real game from a JSON list of steps (docs/scripted-player.md)
// through the player's own mover and look, and the interface's pointer routing for the buttons,
// for tests, level checks and bug reports. It is a tool that plays the game, kept apart from the
// game's own components. Runs in the input stage, after the input and interface services, so
// its presses are this frame's input. When the last step has held it asks the game to quit with
// exit code 0; at the first step that fails it logs one line naming the step and why, and quits
// with code 1.
class ScriptedPlayer : public qm::EngineSystem {
public:
    // Reads and checks a script file; false with a readable reason on a bad file. Never throws.
    bool Load(const std::string& path, std::string& error);
    // The same from JSON in memory (tests); label names it in errors.
    bool LoadJson(const nlohmann::json& script, const std::string& label, std::string& error);

    ScriptedPlayer();
    ~ScriptedPlayer() override;

    void PollInput() override;
    // Under a full-screen ad the player still looks at and acts on the ad (closeAd, wait,
    // screenshot, expect with "ad" steps); every other step waits with the held world.
    bool RunsWhileWorldHeld() const override { return true; }

    bool finished() const { return done; }
    int exitCode() const { return code; }
    const std::string& failureLine() const { return failure; }
    int currentStep() const { return index; }

private:
    bool Begin(const BotStep& s);
    bool BeginPress(const BotStep& s);
    // True when the step is over (held or failed).
    bool Advance(const BotStep& s, float dt);
    bool AdvanceWalk(const BotStep& s, float dt);
    bool AdvanceCloseAd(const BotStep& s);
    void EndWalk();
    void Fail(const std::string& why);
    void Finish();
    void TraceWhereabouts(const char* when) const;

    std::vector<BotStep> steps;
    std::string file;
    int index = 0;
    bool begun = false;  // the current step has started
    float elapsed = 0.0f;
    bool done = false;
    int code = 0;
    std::string failure;
    std::unique_ptr<BotWalk> walk;
    BotFinger finger;
    // closeAd: the press went to the ad opened at this time (the network's clock); -1: not yet.
    double pressedAdOpenedAt = -1.0;
    float pressedAt = 0.0f;
    bool caughtBeforeStep = false;  // a step that began after the catch does not fail on it
    int tracedSecond = -1;          // --trace: the last whole second of game time whose positions were logged
};

// What the application calls for --bot FILE: the scripted player to add after the input and
// interface services, or nullptr with the reason in error.
std::unique_ptr<ScriptedPlayer> MakeScriptedPlayer(const std::string& file, std::string& error);
