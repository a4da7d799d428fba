#include "engine/input/SdlSupport.h"

namespace qm::detail {

void SdlSupportOnce() {}

}  // namespace qm::detail

// GCC names AddressSanitizer builds with __SANITIZE_ADDRESS__, clang (the debug build) with
// __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(QM_ADDRESS_SANITIZER)
// SDL connects to D-Bus whenever a subsystem starts and lets go of it only in SDL_Quit, which
// the game never calls before exit; libdbus then leaves its connection buffers behind (seen
// under Xvfb, where D-Bus autolaunch is tried). Not ours to free: keep leak reports about our
// own code only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
