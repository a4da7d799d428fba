#pragma once

#include <memory>

#include "app/CommandLine.h"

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

private:
    void AddSystems();
    int Loop();

    CommandLine cmd;
    std::unique_ptr<qm::Window> window;
    std::unique_ptr<qm::Runtime> runtime;
    qm::SettingsStore* settings = nullptr;
    qm::Renderer* renderer = nullptr;
};
