#pragma once

// Internal to the physics service.

#include <cstddef>

namespace qm {

// Bullet's heap, recycled. Bullet allocates small arrays at every contact test against a
// compound shape (its child algorithms and manifold lists) and frees them at once; served from
// per-size free lists, a steady frame of the game then asks the system heap for nothing. Blocks
// go back to their list, never to the system, so the pool holds the peak of what Bullet used.
// Installed before the first physics world exists; left out under AddressSanitizer, which must
// see every block to find misuse.
class BulletAllocator {
public:
    // Routes Bullet's allocations through the pool (once; later calls do nothing).
    static void Install();
    static void* Allocate(size_t size);
    static void Free(void* block);
    // Blocks taken from the system so far (for the allocation benchmarks).
    static size_t systemBlocks();
};

}  // namespace qm
