// One frame of level 1 headless while the player walks circles in the hall and the enemy chases,
// ours against the raw Bullet and Detour calls of the same frame, and the heap allocations of
// steady frames (bench/ChaseFrame.h).

#include "bench/AllocationCount.h"
#include "bench/ChaseFrame.h"

namespace {

// The player walks from its start; the enemy comes down into the hall behind it.
const bool registered =
    bench::RegisterChaseBenchmarks("Level1ChaseFrame", {"1", std::nullopt, {-2.5f, 0.0f, 0.5f}});

}  // namespace

BENCHMARK_MAIN();
