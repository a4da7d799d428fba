#pragma once

#include <string>
#include <vector>

namespace qm::test {

// How one run of the game executable ($QUILLMOOR_BIN) went.
struct GameRun {
    int exitCode = -1;  // -1 when it did not start or was killed at the time limit
    std::string output;  // stdout and stderr together
};

struct GameRunOptions {
    int limitSeconds = 120;     // killed after this
    bool offscreen = false;     // a window on SDL's offscreen driver with the dummy sound driver
    std::string workingDir;     // empty: the test's own (the repository root)
    std::string outputFile;     // where the output is kept; empty: a temporary file
};

// Runs the game with the arguments and waits for it (at most options.limitSeconds).
GameRun RunGame(const std::vector<std::string>& args, const GameRunOptions& options = {});

// The output split into lines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace qm::test
