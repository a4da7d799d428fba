#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: quillmoor [options]\n"
           "  --headless          run without a window, sound or GL (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of frames\n"
           "  --scene NAME        start at the named scene instead of the splash\n"
           "  --scene-file PATH   start at a scene file outside the build list (under assets/)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --trace             print engine events (scene loads, ads, requests)\n"
           "  --data-dir DIR      keep settings in DIR instead of the user's data folder\n"
           "  --screenshot FILE   save the last frame as a PNG (windowed runs)\n"
           "  --bot FILE          play the game with a scripted player (see docs/scripted-player.md)\n"
           "  --config FILE       game configuration override (see docs/configuration.md)\n"
           "  --render-scale F    resolution factor of the 3D view, 0.25 to 1 (default 1); with\n"
           "                      dynamic resolution on, the highest it goes\n"
           "  --dynamic-resolution on|off\n"
           "                      lower the 3D view's resolution while frames miss 60 fps (default on)\n"
           "  --frame-stats       print frame-time median, p99 and maximum at exit\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --help              this text\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string("option ") + std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--frame-stats") {
            frameStats = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number", false;
            frames = static_cast<int64_t>(n);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) return error = "--seconds needs a number", false;
            seconds = n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) return error = "--seed needs a whole number", false;
            seed = static_cast<uint64_t>(n);
        } else if (a == "--render-scale") {
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0.25 || n > 1.0) return error = "--render-scale needs a number from 0.25 to 1", false;
            renderScale = static_cast<float>(n);
        } else if (a == "--dynamic-resolution") {
            if (!value(v)) return false;
            if (v != "on" && v != "off") return error = "--dynamic-resolution needs on or off", false;
            dynamicResolution = v == "on";
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            double w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 160 ||
                h < 120)
                return error = "--size needs WIDTHxHEIGHT, e.g. 1280x720", false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--scene-file") {
            if (!value(sceneFile)) return false;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--bot") {
            if (!value(bot)) return false;
        } else if (a == "--config") {
            if (!value(config)) return false;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillmoor";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillmoor";
    return ".quillmoor";
}
