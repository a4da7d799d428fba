/*
 * Checks that an address is plain http or https, then hands it to a separate opener process, or to
 * a new tab in a browser build. Each spawned process id goes on a list that Open polls before
 * doing anything else, so finished openers are collected without blocking the caller. The opener
 * path and that list are function-local statics used without a lock, so calls must come from one
 * thread.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace qm {

namespace {

std::string& Opener() {
    static std::string path = "xdg-open";
    return path;
}

std::vector<pid_t>& Running() {
    static std::vector<pid_t> pids;
    return pids;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    const size_t schemeEnd = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeEnd == 0 || url.size() == schemeEnd) return false;
    // Control characters are no part of an address and would let it span lines in the opener.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool UrlOpener::Open(const std::string& url) {
    ReapFinished();
    // The game reports no failures; refusals show in the trace.
    if (!IsOpenable(url)) {
        if (Log::tracing()) Log::Trace("platform: refused to open \"" + url + "\": not an http(s) address");
        return false;
    }
    if (Opener().empty()) {
        if (Log::tracing()) Log::Trace("platform: no url opener configured for " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser: a new tab, which gets no handle on the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    if (Log::tracing()) Log::Trace("platform: open url " + url + " in a new tab");
    return true;
#else
    // Local copies, because argv takes pointers to mutable characters.
    std::string program = Opener();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const bool searchPath = program.find('/') == std::string::npos;
    const int rc = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                              : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawn returns the error number itself instead of setting errno, so rc goes to
    // strerror.
    if (rc != 0) {
        if (Log::tracing()) Log::Trace("platform: could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    Running().push_back(pid);
    if (Log::tracing()) Log::Trace("platform: open url " + url);
    return true;
#endif
}

int UrlOpener::ReapFinished() {
    auto& pids = Running();
    // With WNOHANG, waitpid returns 0 for an opener still running, which stays listed. ECHILD
    // means there is no such child left to wait for; without that case its id would stay on the
    // list for good.
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
    return static_cast<int>(pids.size());
}

void UrlOpener::SetOpenerPath(std::string path) {
    Opener() = std::move(path);
}

const std::string& UrlOpener::openerPath() {
    return Opener();
}

}  // namespace qm
