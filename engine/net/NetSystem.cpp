/*
 * Runs HTTP GETs through one curl multi handle without blocking the caller. Start makes a Transfer
 * for the request and lists it; Poll lets curl advance, then Complete works out the status or
 * error text, frees the transfer and passes the outcome to the request. Request and transfer point
 * at each other, so whoever calls Release must also clear the request's side, through Finish or by
 * hand. The list and the current-service pointer have no locks, so calls belong on one thread.
 */
#include "engine/net/NetSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/platform/Log.h"

#include <curl/curl.h>

namespace qm {

namespace {

NetSystem* currentNet = nullptr;

// One request's transfer; the request's opaque handle points here.
struct Transfer {
    HttpRequest* request = nullptr;
    CURL* easy = nullptr;
    std::string failure;  // a failure known before any transfer (completed at the next poll)
    // curl writes here while the easy handle lives, so the buffer must last as long as the handle.
    // It starts empty, which lets Complete tell whether curl left a message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Takes a copy to edit. "Foo.INVALID." is lowered, loses one trailing dot and matches; ".invalid"
// alone has exactly 8 characters and does not, since a label must precede it.
bool EndsWithInvalidTld(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!host.empty() && host.back() == '.') host.pop_back();
    return host == "invalid" || (host.size() > 8 && host.ends_with(".invalid"));
}

// Names under the reserved "invalid" top-level domain never resolve (RFC 6761); answering
// locally keeps such lookups off the network.
std::string ReservedHostFailure(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string failure;
    // Stays null when the address cannot be parsed. The result is then empty, and the ordinary
    // transfer gets to report the bad address.
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && EndsWithInvalidTld(host))
        failure = std::string("Could not resolve host: ") + host;
    curl_free(host);
    curl_url_cleanup(parsed);
    return failure;
}

// The floor of 1 matters because curl reads a timeout of 0 as "use the default", not "at once":
// 2.5 s gives 2500, while 0.0004 s truncates to 0 and becomes 1.
long Milliseconds(float seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0f));
}

}  // namespace

struct NetSystem::Impl {
    CURLM* multi = nullptr;
    std::vector<Transfer*> transfers;

    // curl calls this for each chunk that arrives. The sum is checked before appending, so a body
    // of exactly maxBodyBytes passes: with a limit of 1000 and 900 bytes held, a chunk of 100 is
    // kept and one of 101 aborts.
    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        HttpRequest& r = *t->request;
        const size_t n = size * count;
        if (r.body.size() + n > r.opts.maxBodyBytes) {
            r.bodyTooLarge = true;
            return 0;  // aborts the transfer with a write error
        }
        r.body.append(data, n);
        return n;
    }

    // The transfer must be in the list. The easy handle leaves the multi handle before its
    // cleanup, as curl requires. The request is not touched, so its handle dangles until the
    // caller clears it.
    void Release(Transfer* t) {
        if (t->easy) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        transfers.erase(std::find(transfers.begin(), transfers.end(), t));
        delete t;
    }

    // A failure stored in the transfer wins over the result code, which is why Poll can pass
    // CURLE_OK for requests that failed at the start.
    void Complete(Transfer* t, CURLcode result) {
        HttpRequest& r = *t->request;
        // Copied because Release deletes the transfer before the text is used.
        std::string failure = t->failure;
        long status = 0;
        if (failure.empty() && result == CURLE_OK) {
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        } else if (failure.empty()) {
            // The size limit is tested first: an abort by WriteBody reaches here as a plain write
            // error, which would hide the real cause. Next comes curl's detailed message, then its
            // generic text for the code.
            failure = r.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED
                          ? "response body larger than " + std::to_string(r.opts.maxBodyBytes) + " bytes"
                      : t->errorBuffer[0] ? std::string(t->errorBuffer)
                                          : std::string(curl_easy_strerror(result));
            // curl words a refused connection vaguely; the system's reason tells it apart.
            long osErrno = 0;
            if (t->easy && curl_easy_getinfo(t->easy, CURLINFO_OS_ERRNO, &osErrno) == CURLE_OK &&
                osErrno != 0) {
                const std::string reason = std::strerror(static_cast<int>(osErrno));
                if (failure.find(reason) == std::string::npos) failure += " (" + reason + ")";
            }
        }
        Release(t);
        r.Finish(status, failure);
        if (Log::tracing())
            Log::Trace(failure.empty() ? "net: done " + r.url() + " status " + std::to_string(status) + ", " +
                                             std::to_string(r.text().size()) + " bytes"
                                       : "net: failed " + r.url() + ": " + failure);
    }
};

NetSystem::NetSystem() : impl(std::make_unique<Impl>()) {
    static std::once_flag globalInit;
    // curl's global set-up runs once per process, however many services are constructed.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl->multi = curl_multi_init();
    currentNet = this;
}

NetSystem::~NetSystem() {
    // Requests may outlive the service because callers share their ownership. Finishing each one
    // clears its owner, so its destructor will not call into a destroyed service. Release shortens
    // the list, which ends the loop.
    while (!impl->transfers.empty()) {
        Transfer* t = impl->transfers.back();
        HttpRequest& r = *t->request;
        impl->Release(t);
        r.Finish(0, "network service stopped");
    }
    curl_multi_cleanup(impl->multi);
    // A service constructed later may already have taken this place and must keep it.
    if (currentNet == this) currentNet = nullptr;
}

NetSystem* NetSystem::Current() {
    return currentNet;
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

    t->failure = ReservedHostFailure(request.url());
    // The transfer stays listed without an easy handle until the next Poll completes it.
    if (!t->failure.empty()) return;

    const HttpOptions& o = request.options();
    CURL* e = t->easy = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, request.url().c_str());
    // Lets Poll get from a finished easy handle back to its transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    // Keeps curl from using signals for its timeouts, since signals act on the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Redirects get their own protocol list, so a server cannot send the request on to another
    // scheme.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(o.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(o.totalTimeout));
    // Rejects a body whose announced length is too large; WriteBody covers those that announce
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.caBundlePath.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, o.caBundlePath.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Quillmoor");
    // A handle that was not added would never yield a completion message, so the stored failure is
    // what lets Poll finish the request.
    if (CURLMcode rc = curl_multi_add_handle(impl->multi, e); rc != CURLM_OK)
        t->failure = curl_multi_strerror(rc);
}

// Does not mark the request done: the call comes from its destructor, when nobody is left to read
// an outcome.
void NetSystem::Cancel(HttpRequest& request) {
    auto* t = static_cast<Transfer*>(request.handle);
    if (Log::tracing()) Log::Trace("net: cancelled " + request.url());
    impl->Release(t);
    request.owner = nullptr;
    request.handle = nullptr;
}

void NetSystem::Poll() {
    if (impl->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Complete removes the easy handle, which invalidates msg; the result is therefore passed
        // by value and msg is not read again.
        impl->Complete(t, msg->data.result);
    }
    // Failures known at start are completed here, so no request is done inside the call that made it.
    std::vector<Transfer*> early;
    for (Transfer* t : impl->transfers)
        if (!t->failure.empty()) early.push_back(t);
    // Works from a separate list because Complete erases entries from the one being scanned.
    for (Transfer* t : early) impl->Complete(t, CURLE_OK);
}

}  // namespace qm
