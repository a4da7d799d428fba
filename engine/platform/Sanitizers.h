#pragma once

// QM_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, whichever compiler made it (GCC
// names it with a macro, clang only through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QM_ADDRESS_SANITIZER
#define QM_ADDRESS_SANITIZER 0
#endif
