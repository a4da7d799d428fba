#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "engine/render/DynamicResolution.h"

namespace qm {
class Runtime;
class SettingsStore;
class Window;
class Renderer;
}  // namespace qm

// One run of the game: the runtime with its services, the first scene, and the loop.
class GameSession {
public:
    explicit GameSession(const CommandLine& cmd);
    ~GameSession();
    // Runs until quit, the frame/second limit or the scripted player's end. Returns the exit code.
    int Run();

    // Run in parts, for hosts whose own frame callback drives the loop (the browser):
    // Start loads the first scene (false: cannot start, with exitCode); Step runs one frame
    // (false: the run is over and ran no frame); Finish returns the exit code.
    bool Start(int& exitCode);
    bool Step();
    int Finish();
    // Saves changed settings now (the page is being hidden or closed).
    void FlushSettings();

private:
    void AddSystems();
    int Outcome();

    CommandLine cmd;
    std::unique_ptr<qm::Window> window;
    std::unique_ptr<qm::Runtime> runtime;
    qm::SettingsStore* settings = nullptr;
    qm::Renderer* renderer = nullptr;
    int64_t frame = 0;
    int64_t maxFrames = -1;  // no limit
    bool pictureAsked = false;
    std::chrono::steady_clock::time_point lastFrameStart;
    std::optional<qm::DynamicResolution> resolution;  // windowed runs unless turned off
    FrameStats frameStats;                            // filled with --frame-stats
};
