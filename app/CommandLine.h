#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the player (or a test) asked for on the command line.
struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string scene;           // start scene; empty = the first of the build list
    std::string sceneFile;       // start at a scene file outside the build list (check scenes)
    uint64_t seed = 1;
    bool trace = false;
    std::string dataDir;         // empty = the user's data folder
    std::string screenshot;      // PNG written from the last frame
    std::string bot;             // scripted player file
    std::string config;          // game configuration override file
    float renderScale = 1.0f;    // fixed scale, or the highest one dynamic resolution uses
    bool dynamicResolution = true;  // windowed runs lower the 3D view's scale when frames run late
    bool frameStats = false;        // print frame-time figures at exit
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool help = false;

    // Parses argv; on a bad option returns false and sets error.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

// The per-user data folder: $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor.
std::string DefaultDataDir();
