// The browser's web-request backend: the same NetSystem as the curl one, over the browser's own
// requests (emscripten's fetch, an XMLHttpRequest underneath). The browser verifies TLS and
// follows redirects; the page's origin rules apply (the switch page's host must allow the
// game's origin, see docs/web.md). Answers arrive between frames and complete in the next poll,
// so an awaiting sequence wakes in a frame, as on the desktop.

#include "engine/net/NetSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include <emscripten/fetch.h>

#include "engine/net/HttpRequest.h"
#include "engine/platform/Log.h"

namespace qm {

namespace {

NetSystem* current = nullptr;

// One request's transfer. A cancelled transfer stays until the browser reports on it (closing
// a fetch in flight is not safe in this emscripten), then frees itself.
struct Transfer {
    HttpRequest* request = nullptr;  // null once cancelled
    bool finished = false;
    long status = 0;
    std::string body;
    std::string failure;
    double startedMs = 0;
    double timeoutMs = 0;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The scheme and host of an address, lower case ("" when absent).
void SplitUrl(const std::string& url, std::string& scheme, std::string& host) {
    size_t colon = url.find("://");
    scheme = colon == std::string::npos ? "" : Lower(url.substr(0, colon));
    if (colon == std::string::npos) return;
    size_t start = colon + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') {
        host = Lower(authority.substr(0, authority.find(']') + 1));
        return;
    }
    host = Lower(authority.substr(0, authority.find(':')));
}

// Failures known before any transfer, worded like the desktop backend's.
std::string EarlyFailure(const std::string& url) {
    std::string scheme, host;
    SplitUrl(url, scheme, host);
    if (scheme != "http" && scheme != "https") return "Protocol \"" + scheme + "\" not supported";
    if (host.empty()) return "No host part in the URL";
    // Names under the reserved "invalid" top-level domain never resolve (RFC 6761).
    std::string h = host;
    if (!h.empty() && h.back() == '.') h.pop_back();
    if (h == "invalid" || (h.size() > 8 && h.ends_with(".invalid"))) return "Could not resolve host: " + host;
    return "";
}

void Finished(emscripten_fetch_t* fetch, bool answered) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (answered) {
        t->status = fetch->status;
        t->body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else if (emscripten_get_now() - t->startedMs >= t->timeoutMs - 50) {
        t->failure =
            "Operation timed out after " + std::to_string(static_cast<long>(t->timeoutMs)) + " milliseconds";
    } else {
        // Browsers give scripts no reason for a failed request (unknown host, refused, TLS or a
        // cross-origin refusal all look the same).
        t->failure =
            "network error (the browser gives no reason: unreachable host, refused connection, "
            "untrusted certificate or a cross-origin refusal)";
    }
    t->finished = true;
    emscripten_fetch_close(fetch);
    if (!t->request) delete t;  // cancelled meanwhile
}

void OnSuccess(emscripten_fetch_t* fetch) {
    Finished(fetch, true);
}

// Emscripten reports HTTP error statuses here too: a status is an answer, not a network error.
void OnError(emscripten_fetch_t* fetch) {
    Finished(fetch, fetch->status >= 100 && fetch->status < 600);
}

}  // namespace

struct NetSystem::Impl {
    std::vector<Transfer*> transfers;

    void Detach(Transfer* t) {
        transfers.erase(std::find(transfers.begin(), transfers.end(), t));
        t->request = nullptr;
        // Still in the browser's hands: the callback frees it. Early failures never were.
        if (t->finished || !t->failure.empty()) delete t;
    }

    void Complete(Transfer* t) {
        HttpRequest& r = *t->request;
        std::string failure = t->failure;
        if (failure.empty() && t->body.size() > r.opts.maxBodyBytes) {
            r.bodyTooLarge = true;
            failure = "response body larger than " + std::to_string(r.opts.maxBodyBytes) + " bytes";
        }
        long status = failure.empty() ? t->status : 0;
        r.body = failure.empty() ? std::move(t->body) : std::string();
        t->finished = true;
        Detach(t);
        r.Finish(status, failure);
        if (Log::tracing())
            Log::Trace(failure.empty() ? "net: done " + r.url() + " status " + std::to_string(status) + ", " +
                                             std::to_string(r.text().size()) + " bytes"
                                       : "net: failed " + r.url() + ": " + failure);
    }
};

NetSystem::NetSystem() : impl(std::make_unique<Impl>()) {
    current = this;
}

NetSystem::~NetSystem() {
    while (!impl->transfers.empty()) {
        Transfer* t = impl->transfers.back();
        HttpRequest& r = *t->request;
        impl->Detach(t);
        r.Finish(0, "network service stopped");
    }
    if (current == this) current = nullptr;
}

NetSystem* NetSystem::Current() {
    return current;
}

int NetSystem::activeRequests() const {
    return static_cast<int>(impl->transfers.size());
}

void NetSystem::Start(HttpRequest& request) {
    auto* t = new Transfer;
    t->request = &request;
    impl->transfers.push_back(t);
    request.owner = this;
    request.handle = t;
    if (Log::tracing()) Log::Trace("net: GET " + request.url());

    t->failure = EarlyFailure(request.url());
    if (!t->failure.empty()) return;

    const HttpOptions& o = request.options();
    // One time limit for the whole request: the browser has no separate connect timeout.
    t->timeoutMs = std::max(1.0, static_cast<double>(o.totalTimeout) * 1000.0);
    t->startedMs = emscripten_get_now();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t->timeoutMs);
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.userData = t;
    emscripten_fetch(&attr, request.url().c_str());
}

void NetSystem::Cancel(HttpRequest& request) {
    auto* t = static_cast<Transfer*>(request.handle);
    if (Log::tracing()) Log::Trace("net: cancelled " + request.url());
    impl->Detach(t);
    request.owner = nullptr;
    request.handle = nullptr;
}

void NetSystem::Poll() {
    if (impl->transfers.empty()) return;
    // Answers and early failures complete here, never inside the call that made the request.
    std::vector<Transfer*> done;
    for (Transfer* t : impl->transfers)
        if (t->finished || !t->failure.empty()) done.push_back(t);
    for (Transfer* t : done) impl->Complete(t);
}

}  // namespace qm
