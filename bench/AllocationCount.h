#pragma once

// Counts heap allocations of the whole program: include from exactly one source file of a
// benchmark program (it replaces the global operator new). The array forms call these, so they
// are counted too.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The counting operator new below is malloc underneath, and so is its delete; GCC cannot see
// that across the inlined library code and warns of a mismatch wherever both meet.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<int64_t> allocations{0};
}

void* operator new(std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
