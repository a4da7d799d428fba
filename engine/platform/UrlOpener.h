#pragma once

#include <string>

namespace qm {

// Opens a web address in the system's browser. The opener program (xdg-open by default) is
// spawned directly, never through a shell, with the address as its single argument, so no
// character of the address can change what runs. Only http and https addresses are opened.
class UrlOpener {
public:
    // True when the opener was started; false for a refused address or a failed spawn.
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);

    // A bare name is looked up on PATH. Empty: addresses are refused (runs that must not
    // start a browser).
    static void SetOpenerPath(std::string path);
    static const std::string& openerPath();

    // Collects openers that have exited (also done by every Open); returns how many still run.
    static int ReapFinished();
};

}  // namespace qm
