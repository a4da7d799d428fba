// Cost of one frame of the loop with N objects whose component has a per-frame hook, and heap
// allocations per steady-state frame and per sequence start.

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/time/Time.h"

using bench::allocations;

namespace {

class Spinner : public qm::Component {
public:
    float angle = 0;
    void Update() override { angle += qm::Time::deltaTime(); }
};

class Waiter : public qm::Component {
public:
    // Each started wait is still pending when it is stopped: the benchmark runs one 1/60 s frame
    // per 200 starts, far short of 1000 s.
    qm::Sequence Wait() { co_await qm::WaitSeconds{1000.0f}; }
};

void BM_FrameWithHooks(benchmark::State& state) {
    qm::RuntimeOptions o;
    qm::Runtime rt(o);
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) qm::GameObject::Create("spinner")->AddComponent<Spinner>();
    rt.RunFrames(3);  // start-up hooks and list growth happen here
    // Read after the warm-up frames, so creating the objects does not count towards
    // allocs_per_frame.
    int64_t before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        rt.Frame(1.0f / 60.0f);
        ++frames;
    }
    // Rate plus invert yields elapsed time divided by n * frames, in seconds: 1000 objects over
    // 500 frames in 5 ms give 10 ns. The whole frame is spread over the hooks, so the loop's fixed
    // cost is included.
    state.counters["ns_per_hook"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
// Two sizes show whether the cost per hook holds as the object count grows tenfold.
BENCHMARK(BM_FrameWithHooks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SequenceStart(benchmark::State& state) {
    qm::RuntimeOptions o;
    qm::Runtime rt(o);
    auto* w = qm::GameObject::Create("waiter")->AddComponent<Waiter>();
    rt.RunFrames(2);
    int64_t starts = 0;
    int64_t before = allocations.load();
    for (auto _ : state) {
        w->StartSequence(w->Wait());
        ++starts;
        // Stops the pending waits every 200 starts, off the clock, so they do not pile up with the
        // iteration count.
        if (starts % 200 == 0) {
            state.PauseTiming();
            w->StopAllSequences();
            rt.Frame(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_start"] = static_cast<double>(allocations.load() - before) / static_cast<double>(starts);
}
BENCHMARK(BM_SequenceStart);

}  // namespace

BENCHMARK_MAIN();
