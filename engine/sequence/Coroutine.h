#pragma once

// The C++20 coroutine library. The browser build's libc++ (emscripten 3.1.6) still ships it as
// <experimental/coroutine>; its clang compiles C++20 coroutines against that one alike, so the
// names sequences use are brought into std from there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
