// Replaces the global operator new and delete for the whole bench binary, and routes Bullet's
// allocations through the same counters. The counters are relaxed loads and stores, not locked
// read-modify-writes, so counting costs a step next to nothing; they are exact while one thread
// allocates, as the game and these benchmarks do.
#include "AllocCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gBulletAllocations{0};
std::atomic<uint64_t> gFrees{0};
std::atomic<uint64_t> gBytes{0};
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};

template <class T> void Add(std::atomic<T>& counter, T amount) {
    counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
}

void CountAlloc(void* p, size_t size) {
    Add<uint64_t>(gAllocations, 1);
    Add<uint64_t>(gBytes, size);
    const int64_t live = gLive.load(std::memory_order_relaxed) + static_cast<int64_t>(malloc_usable_size(p));
    gLive.store(live, std::memory_order_relaxed);
    if (live > gPeak.load(std::memory_order_relaxed)) gPeak.store(live, std::memory_order_relaxed);
}

void CountFree(void* p) {
    Add<uint64_t>(gFrees, 1);
    Add<int64_t>(gLive, -static_cast<int64_t>(malloc_usable_size(p)));
}

void* Allocate(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (p) CountAlloc(p, size);
    return p;
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    void* p = nullptr;
    const size_t a = static_cast<size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<size_t>(align);
    if (posix_memalign(&p, a, size ? size : 1) != 0) return nullptr;
    CountAlloc(p, size);
    return p;
}

void Free(void* p) {
    if (!p) return;
    CountFree(p);
    std::free(p);
}

void* AllocateOrThrow(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}

void* BulletAlloc(size_t size) {
    Add<uint64_t>(gBulletAllocations, 1);
    return Allocate(size);
}

// Before any Bullet object exists, so every block Bullet frees was counted when it came.
const bool gBulletHooked = [] {
    btAlignedAllocSetCustom(BulletAlloc, Free);
    return true;
}();

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(size_t size, std::align_val_t align) { return AllocateAlignedOrThrow(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return AllocateAlignedOrThrow(size, align); }
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p); }

namespace bench {

AllocTotals AllocTotalsNow() {
    (void)gBulletHooked;
    return {gAllocations.load(std::memory_order_relaxed), gBulletAllocations.load(std::memory_order_relaxed),
            gFrees.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed)};
}

int64_t LiveBytes() { return gLive.load(std::memory_order_relaxed); }
int64_t PeakLiveBytes() { return gPeak.load(std::memory_order_relaxed); }
void ResetPeakLiveBytes() { gPeak.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed); }

AllocTotals AllocScope::Counted() const {
    const AllocTotals now = AllocTotalsNow();
    return {now.allocations - start_.allocations, now.bulletAllocations - start_.bulletAllocations,
            now.frees - start_.frees, now.bytes - start_.bytes};
}

}  // namespace bench
