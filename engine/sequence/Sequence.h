#pragma once

#include "engine/sequence/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace qm {

class Component;

// A timed sequence: a C++20 coroutine that runs on the main thread and waits on scaled game
// time or single frames. Creating one runs its first step at once (eager start); hand it to
// Component::StartSequence so the scheduler resumes it. A sequence nobody starts is dropped
// at its first wait.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, Seconds, Frame, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double wakeTime = 0.0;           // scaled time at which a Seconds wait ends
        int64_t wakeFrame = 0;           // frame after which a Frame wait ends
        // Until: resumes at the first frame in which untilDone(untilContext) is true.
        bool (*untilDone)(const void*) = nullptr;
        const void* untilContext = nullptr;
        uint32_t id = 0;                 // scheduler id, 0 until started

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool done() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Sequence(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies a started sequence; lets its owner stop it. Stale handles are harmless.
struct SequenceHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// co_await WaitSeconds{5.0f}: resumes once 5 s of scaled game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{fn, ctx}: resumes in the first frame (stage 5) in which fn(ctx) is true.
// The context must outlive the wait (services build typed awaitables on top, e.g. web requests).
struct WaitUntil {
    bool (*done)(const void*);
    const void* context;
    bool await_ready() const noexcept { return done(context); }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitFrame{}: resumes in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace qm
