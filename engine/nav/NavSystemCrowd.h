#pragma once

// Internal to the navigation service: the DetourCrowd side of NavSystem.

#include <DetourCrowd.h>

#include "engine/nav/NavSystem.h"

namespace qm {

struct NavSystem::Crowd {
    static constexpr int kMaxAgents = 32;
    static constexpr float kMaxAgentRadius = 2.0f;
    dtCrowd* crowd = nullptr;

    Crowd() : crowd(dtAllocCrowd()) {}
    ~Crowd() { dtFreeCrowd(crowd); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
};

}  // namespace qm
