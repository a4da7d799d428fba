#include "engine/physics/BulletAllocator.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "engine/platform/Sanitizers.h"

#include <LinearMath/btAlignedAllocator.h>

namespace qm {

namespace {

// Size classes 32 B .. 64 KiB in powers of two; larger blocks (a big house's triangle mesh)
// come and go with the scene and are taken from the system directly.
constexpr int kMinShift = 5;
constexpr int kMaxShift = 16;
constexpr uint32_t kUnpooled = 0xffffffffu;

// Sits in front of every block; 16 bytes keep the block as aligned as malloc's own.
struct alignas(16) Header {
    uint32_t sizeClass;
    Header* next;  // while on a free list
};

struct Pool {
    std::mutex lock;
    std::array<Header*, kMaxShift - kMinShift + 1> freeLists{};
    size_t systemBlocks = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: Bullet may free blocks during exit
    return *pool;
}

uint32_t ClassOf(size_t size) {
    size_t need = size + sizeof(Header);
    for (int shift = kMinShift; shift <= kMaxShift; ++shift)
        if (need <= (size_t(1) << shift)) return static_cast<uint32_t>(shift - kMinShift);
    return kUnpooled;
}

void* BtAlloc(size_t size) { return BulletAllocator::Allocate(size); }
void BtFree(void* block) { BulletAllocator::Free(block); }

}  // namespace

void BulletAllocator::Install() {
#if !QM_ADDRESS_SANITIZER
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(&BtAlloc, &BtFree); });
#endif
}

void* BulletAllocator::Allocate(size_t size) {
    uint32_t cls = ClassOf(size);
    Pool& pool = ThePool();
    Header* h = nullptr;
    if (cls != kUnpooled) {
        std::lock_guard<std::mutex> guard(pool.lock);
        if ((h = pool.freeLists[cls])) {
            pool.freeLists[cls] = h->next;
        } else {
            ++pool.systemBlocks;
        }
    }
    if (!h) {
        size_t bytes = cls == kUnpooled ? size + sizeof(Header) : size_t(1) << (cls + kMinShift);
        h = static_cast<Header*>(std::malloc(bytes));
        if (!h) return nullptr;
    }
    h->sizeClass = cls;
    return h + 1;
}

void BulletAllocator::Free(void* block) {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    if (h->sizeClass == kUnpooled) {
        std::free(h);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    h->next = pool.freeLists[h->sizeClass];
    pool.freeLists[h->sizeClass] = h;
}

// Before main: no Bullet block may exist yet when the pool takes over, or its free would be
// handed a block the pool never made.
namespace {
[[maybe_unused]] const bool installedAtStart = (BulletAllocator::Install(), true);
}  // namespace

size_t BulletAllocator::systemBlocks() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.systemBlocks;
}

}  // namespace qm
