// One frame of level 15, the largest house, headless while the player walks circles and the enemy
// chases, ours against the raw Bullet and Detour calls of the same frame, and the heap
// allocations of steady frames (bench/ChaseFrame.h).

#include "bench/AllocationCount.h"
#include "bench/ChaseFrame.h"

namespace {

// The ground floor's middle north room (13.5 x 7.5 m) holds the player's circles clear of its
// walls and lamp; the enemy comes in at its east end.
const bool registered = bench::RegisterChaseBenchmarks(
    "Level15ChaseFrame", {"15", glm::vec2(20.25f, 26.25f), {27.75f, 0.0f, 27.75f}});

}  // namespace

BENCHMARK_MAIN();
