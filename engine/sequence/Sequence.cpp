#include "engine/sequence/Sequence.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace qm {

void Sequence::promise_type::unhandled_exception() {
    // A sequence that throws ends there; the frame loop goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown error");
    }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = Sequence::WaitKind::Seconds;
    p.wakeTime = Time::timeAsDouble() + static_cast<double>(seconds);
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = Sequence::WaitKind::Frame;
    // Between frames the counter already names the coming frame, which is then the one to wait for.
    p.wakeFrame = Time::inFrame() ? Time::frameCount() : Time::frameCount() - 1;
}

void WaitUntil::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = Sequence::WaitKind::Until;
    p.untilDone = done;
    p.untilContext = context;
}

}  // namespace qm
