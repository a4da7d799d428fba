#pragma once

#include <string>

namespace qm {

// The banner SDK's start: once per run, with the application's identifier.
class MobileAds {
public:
    static void Initialize(const std::string& appId);
    // The identifier it was started with; empty before.
    static std::string appId();
};

}  // namespace qm
