/*
 * Ties a GET request to the network service: creation hands it over, destruction withdraws it, and
 * Finish records the one outcome that awaiting sequences check for.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/NetSystem.h"

namespace qm {

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, HttpOptions options) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, std::move(options)));
    // A weak reference to itself lets Wait() hand out shared ownership without the request keeping
    // itself alive.
    request->self = request;
    if (NetSystem* net = NetSystem::Current())
        net->Start(*request);
    else
        request->Finish(0, "no network service is running");
    return request;
}

HttpRequest::~HttpRequest() {
    if (owner) owner->Cancel(*this);
}

void HttpRequest::Finish(long status, std::string failure) {
    done = true;
    // With the owner cleared, the destructor of a finished request no longer tries to cancel a
    // transfer that is gone.
    owner = nullptr;
    handle = nullptr;
    if (!failure.empty()) {
        networkError = true;
        errorText = std::move(failure);
        code = 0;
        body.clear();
    } else {
        code = status;
    }
}

bool WaitForRequest::await_ready() const noexcept {
    return !request || request->isDone();
}

void WaitForRequest::await_suspend(Sequence::Handle h) const noexcept {
    WaitUntil{[](const void* r) { return static_cast<const HttpRequest*>(r)->isDone(); }, request.get()}
        .await_suspend(h);
}

}  // namespace qm
