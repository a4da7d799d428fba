#pragma once

#include <memory>
#include <string>

#include "engine/platform/EngineSystem.h"

namespace qm {

class HttpRequest;

// The web-request service: runs every request's transfer without threads of our own, advancing
// them once per frame in the input stage, before sequences resume, so an awaiting sequence wakes
// in the frame its request finished. Never blocks a frame.
class NetSystem : public EngineSystem {
public:
    NetSystem();
    ~NetSystem() override;
    NetSystem(const NetSystem&) = delete;
    NetSystem& operator=(const NetSystem&) = delete;

    // The service requests are sent through (the latest constructed), or null.
    static NetSystem* Current();

    void PollInput() override { Poll(); }
    // Transfers go on under a full-screen ad; the sequences awaiting them wake once it closes.
    bool RunsWhileWorldHeld() const override { return true; }
    // Advances all transfers without waiting and completes the finished ones.
    void Poll();
    int activeRequests() const;

private:
    friend class HttpRequest;
    void Start(HttpRequest& request);
    void Cancel(HttpRequest& request);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace qm
