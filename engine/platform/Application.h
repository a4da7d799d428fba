#pragma once

#include <string>

namespace qm {

// What the game asks of the application it runs in.
class Application {
public:
    // Ends the run after the current frame.
    static void Quit();
    // Opens an http(s) address in the system's browser (see UrlOpener).
    static bool OpenURL(const std::string& url);
};

}  // namespace qm
