#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/sequence/Sequence.h"

namespace qm {

class NetSystem;
class HttpRequest;

// Limits of one request. Timeouts are wall-clock seconds (a paused game still times out).
struct HttpOptions {
    float connectTimeout = 10.0f;         // until the TCP (and TLS) connection stands
    float totalTimeout = 30.0f;           // the whole request, body included
    std::string caBundlePath;             // PEM file of trusted authorities; empty = the system's
    std::size_t maxBodyBytes = 1u << 20;  // a longer body fails the request
};

// co_await WaitForRequest{request}: resumes in the first frame in which the request is done.
// Keeps the request alive while it waits.
struct WaitForRequest {
    std::shared_ptr<HttpRequest> request;
    bool await_ready() const noexcept;
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// One HTTP(S) GET, driven by the NetSystem once per frame on the main thread.
// Outcome once done: either a network error (no HTTP answer: refused, unknown host, timeout,
// TLS peer not trusted, body over the limit) with its error text, or an HTTP status with its
// body. An error status (404, 500) is an answer, not a network error.
// Dropping the last reference to an unfinished request cancels it.
class HttpRequest {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return done; }
    bool isNetworkError() const { return networkError; }
    const std::string& error() const { return errorText; }  // empty unless a network error
    long responseCode() const { return code; }              // 0 without an HTTP answer
    const std::string& text() const { return body; }
    const std::string& url() const { return target; }
    const HttpOptions& options() const { return opts; }

    WaitForRequest Wait() { return WaitForRequest{self.lock()}; }

private:
    friend class NetSystem;
    HttpRequest(std::string url, HttpOptions options) : target(std::move(url)), opts(std::move(options)) {}
    void Finish(long status, std::string failure);

    std::weak_ptr<HttpRequest> self;
    std::string target;
    HttpOptions opts;
    std::string body;
    std::string errorText;
    long code = 0;
    bool done = false;
    bool networkError = false;
    bool bodyTooLarge = false;
    NetSystem* owner = nullptr;  // set while the request is in flight
    void* handle = nullptr;      // the transfer of the owner's backend
};

}  // namespace qm
