#pragma once

// Force-included in the browser build only: C++20 library pieces the libc++ of emscripten 3.1.6
// lacks, written after the standard's definitions, so the engine's code compiles unchanged.
#include <cstring>
#include <type_traits>
#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    memcpy(&to, &from, sizeof(To));
    return to;
}
}  // namespace std
#endif
