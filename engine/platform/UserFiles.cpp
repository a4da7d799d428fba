#include "engine/platform/UserFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace qm {

void UserFiles::Persist() {
#ifdef __EMSCRIPTEN__
    // web/page.js mounts the data folder on IndexedDB and provides the copy.
    EM_ASM({
        if (Module.quillmoorPersist) Module.quillmoorPersist();
    });
#endif
}

}  // namespace qm
