#include "engine/input/SdlSupport.h"

#include "engine/platform/Sanitizers.h"

namespace qm::detail {

void SdlSupportOnce() {}

}  // namespace qm::detail

#if QM_ADDRESS_SANITIZER
// SDL connects to D-Bus whenever a subsystem starts and lets go of it only in SDL_Quit, which
// the game never calls before exit; libdbus then leaves its connection buffers behind (seen
// under Xvfb, where D-Bus autolaunch is tried). Not ours to free: keep leak reports about our
// own code only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
