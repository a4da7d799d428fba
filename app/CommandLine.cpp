/*
 * Turns argv into the fields of CommandLine and supplies the help text and the default settings
 * folder. Parse walks the arguments once, left to right; ParseWhole and ParseReal hold number text
 * to a strict form and range, and Bad words the message for a refused value. The first bad
 * argument ends the walk with false and a message in error, while fields set by earlier arguments
 * keep their new values. Nothing here prints or exits: that is left to the caller, which also acts
 * on the help flag.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

// Ranges the help text names. Frames and seconds: about three weeks of play at most, so that
// a run always ends; window sizes: what a display can show.
constexpr int64_t kMaxFrames = 100000000;
// At 1/60 s a frame this is 60,000,000 frames, so it stays under kMaxFrames.
constexpr double kMaxSeconds = 1000000.0;
constexpr int kMinWidth = 160, kMaxWidth = 7680, kMinHeight = 120, kMaxHeight = 4320;

// Digits only: no sign, no spaces, no fraction, no hexadecimal.
template <class T>
bool ParseWhole(std::string_view text, T lo, T hi, T& out) {
    // The digit test has to come first, since from_chars by itself accepts a minus sign for signed
    // types. Empty text needs its own test because the search finds nothing wrong in it.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // ec catches numbers too big for T, such as twenty nines for an int64_t, where v would still
    // be 0 and could pass the range test.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A plain decimal number (digits, point, exponent); nan, inf and hexadecimal are refused by the
// characters allowed. strtod rather than from_chars: the browser build's library lacks the latter.
bool ParseReal(std::string_view text, double lo, double hi, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The allowed characters can still form nonsense: "1e" stops strtod at the e, so end falls
    // short of the text's end. "1e999" comes back as infinity and fails isfinite.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string Bad(std::string_view option, const std::string& expected, std::string_view got) {
    return std::string(option) + ": expected " + expected + ", got \"" + std::string(got) + "\"";
}

}  // namespace

// The ranges are written out by hand here and again in Parse's messages, so a changed limit
// constant means changing all three.
const char* CommandLine::Usage() {
    return "usage: quillmoor [options]\n"
           "  --headless          run without a window, sound or GL (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames (a whole number, 0 to 100000000)\n"
           "  --seconds S         stop after S seconds of frames (0 to 1000000)\n"
           "  --scene NAME        start at the named scene instead of the splash\n"
           "  --scene-file PATH   start at a scene file outside the build list (under assets/)\n"
           "  --seed N            seed of the game's random numbers (a whole number, default 1)\n"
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
           "  --size WxH          window size, 160x120 to 7680x4320 (default 1280x720)\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --help              this text\n";
}

// An option given twice keeps its last value, because each match simply overwrites the field.
bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's own i, so the value is not read again as an option. The next argument
        // is taken whatever it looks like: "--scene --trace" asks for a scene named "--trace".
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
            int64_t f = 0;
            if (!ParseWhole<int64_t>(v, 0, kMaxFrames, f))
                return error = Bad(a, "a whole number from 0 to 100000000", v), false;
            // A stored 0 is a real limit, a run of no frames; an empty optional means no limit.
            frames = f;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseReal(v, 0.0, kMaxSeconds, n))
                return error = Bad(a, "a number from 0 to 1000000", v), false;
            // GameSession turns this into a frame count (0.5 s gives 30 frames at 1/60 s) and lets
            // it override --frames, whichever came first.
            seconds = n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t s = 0;
            if (!ParseWhole<uint64_t>(v, 0, UINT64_MAX, s))
                return error = Bad(a, "a whole number from 0 to " + std::to_string(UINT64_MAX), v), false;
            seed = s;
        } else if (a == "--render-scale") {
            if (!value(v)) return false;
            if (!ParseReal(v, 0.25, 1.0, n)) return error = Bad(a, "a number from 0.25 to 1", v), false;
            // 0.25 and 1 are exact in float, so the narrowing cannot leave the range.
            renderScale = static_cast<float>(n);
        } else if (a == "--dynamic-resolution") {
            if (!value(v)) return false;
            if (v != "on" && v != "off") return error = Bad(a, "on or off", v), false;
            dynamicResolution = v == "on";
        } else if (a == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // The npos test must stay first: npos + 1 wraps to 0, and the height would be read
            // from the start of the text. "1280x720" splits into 1280 and 720; "1280x720x2" leaves
            // "720x2", which the digit test refuses.
            if (x == std::string::npos ||
                !ParseWhole(std::string_view(v).substr(0, x), kMinWidth, kMaxWidth, w) ||
                !ParseWhole(std::string_view(v).substr(x + 1), kMinHeight, kMaxHeight, h))
                return error = Bad(a, "WIDTHxHEIGHT in whole pixels from 160x120 to 7680x4320", v), false;
            width = w;
            height = h;
        } else if (a == "--scene") {
            // Names and paths are stored unchecked; a wrong scene shows up only when the session
            // starts.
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
            // Options match as whole words, so "--frames=10" ends up here too.
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

// A variable that is set but empty counts as unset. With neither usable, the folder is relative to
// the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillmoor";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillmoor";
    return ".quillmoor";
}
