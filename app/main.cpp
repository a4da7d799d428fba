// quillmoor: the game's executable. Parses the command line, picks the backends (window and GL,
// or headless), adds the engine's services in frame order and runs the loop.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/BrowserLoop.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    CommandLine cmd;
    std::string error;
    if (!cmd.Parse(argc, argv, error)) {
        // One line saying which option and why; the full text is behind --help.
        std::fprintf(stderr, "quillmoor: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cmd.dataDir.empty()) cmd.dataDir = DefaultDataDir();
    try {
#ifdef __EMSCRIPTEN__
        return RunInBrowser(cmd);
#else
        GameSession session(cmd);
        return session.Run();
#endif
    } catch (const std::exception& e) {
        qm::Log::Error(std::string("quillmoor: ") + e.what());
        return 1;
    }
}
