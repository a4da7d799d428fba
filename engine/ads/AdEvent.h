#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// What an ad event carries: empty, or the reason of a failed load.
struct AdEventArgs {
    std::string message;
};

// An event of an ad object (loaded, failed to load, opening, closed). Handlers get the ad that
// raised it and the arguments. Raised on the main thread, in a frame after the call that
// caused it, never from inside that call.
class AdEvent {
public:
    using Handler = std::function<void(const void* sender, const AdEventArgs& args)>;

    AdEvent& operator+=(Handler handler) {
        handlers.push_back(std::move(handler));
        return *this;
    }
    int handlerCount() const { return static_cast<int>(handlers.size()); }

    void Invoke(const void* sender, const AdEventArgs& args) const {
        const std::vector<Handler> now = handlers;  // a handler may add handlers
        for (const Handler& h : now) h(sender, args);
    }

private:
    std::vector<Handler> handlers;
};

}  // namespace qm
