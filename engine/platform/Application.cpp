/*
 * Static calls that forward to the running Runtime and to UrlOpener; with no Runtime, quitting
 * does nothing.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Runtime.h"
#include "engine/platform/UrlOpener.h"

namespace qm {

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Get().RequestQuit();
}

bool Application::OpenURL(const std::string& url) {
    return UrlOpener::Open(url);
}

}  // namespace qm
