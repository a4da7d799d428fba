#pragma once

// Counts heap allocations of the whole program at malloc level: include from exactly one source
// file of a benchmark program. It replaces malloc, calloc, realloc and aligned allocation (so the
// libraries' own allocations, Bullet's and Detour's included, are counted: their calls bind to
// the program's definitions) and the global operator new, which is malloc underneath. glibc keeps
// its real allocator under the __libc_ names.

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <execinfo.h>
#include <unistd.h>

// The counting operator new below is malloc underneath, and so is its delete; GCC cannot see
// that across the inlined library code and warns of a mismatch wherever both meet.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<int64_t> allocations{0};
// While set, every counted allocation prints its call stack to stderr (addresses for
// addr2line): how the benchmark's steady-frame allocations were found. The stack walk allocates
// on its first use, so counts taken while tracing read high.
inline bool tracing = false;
inline thread_local bool inTrace = false;
inline void Trace() {
    if (!tracing || inTrace) return;
    inTrace = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    write(2, "--alloc\n", 8);
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}
}

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    bench::Trace();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    bench::Trace();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    bench::Trace();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    bench::Trace();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    return memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    void* p = memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
