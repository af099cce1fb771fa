#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <vector>

namespace engine {

// Objects of one size from chunks kept for the whole run, lowest free address first, so that
// objects made one after another (a crowd's parts, in pawn order) lie in order in memory and a
// pass over them walks forward. The free slots are a heap, so a pawn that dies and one that
// spawns cost a logarithm of the free list, not a sort of it. Address sanitizer builds use the
// general heap, so that a stale pointer is still caught.
template <size_t Size, size_t Align> class SlabPool {
public:
    static void* Take(size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        return ::operator new(size, std::align_val_t(Align));
#else
        if (size != Size) return ::operator new(size, std::align_val_t(Align));
        SlabPool& pool = Instance();
        if (pool.free_.empty()) pool.Grow();
        std::pop_heap(pool.free_.begin(), pool.free_.end(), std::greater<>());
        void* p = pool.free_.back();
        pool.free_.pop_back();
        return p;
#endif
    }
    static void Give(void* p, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        (void)size;
        ::operator delete(p, std::align_val_t(Align));
#else
        if (size != Size) return ::operator delete(p, std::align_val_t(Align));
        Instance().Free(p);
#endif
    }

private:
    static constexpr size_t kStride = (Size + Align - 1) / Align * Align;
    // Chunks double from 16 objects up to 256 KB: small ones, kept for the run, lie between the
    // general heap's blocks, and once a big crowd is gone thousands of them would split its
    // freed space into holes that the heap then searches and the next crowd is scattered over.
    // A small run keeps small chunks, and so its few pages.
    static constexpr size_t kFirstChunk = 16;
    static constexpr size_t kLargestChunk = 256 * 1024 / kStride > kFirstChunk ? 256 * 1024 / kStride : kFirstChunk;
    size_t nextChunk_ = kFirstChunk;

    static SlabPool& Instance() {
        static SlabPool* pool = new SlabPool();  // never destroyed: static objects may free into it
        return *pool;
    }
    void Grow() {
        const size_t count = nextChunk_;
        nextChunk_ = std::min(2 * count, kLargestChunk);
        auto* chunk = static_cast<std::byte*>(::operator new(kStride * count, std::align_val_t(Align)));
        // Chunks come from the heap at any address: the free heap orders them with the rest.
        free_.reserve(free_.size() + count);
        for (size_t i = 0; i < count; ++i) Free(chunk + i * kStride);
    }
    void Free(void* p) {
        free_.push_back(p);
        std::push_heap(free_.begin(), free_.end(), std::greater<>());
    }

    std::vector<void*> free_;  // a min-heap of addresses
};

}  // namespace engine

// In a class body: its objects come from a slab pool of its size. A derived class of another
// size falls back to the general heap.
#define ZB_SLAB_ALLOCATED(Class)                                                             \
    static void* operator new(size_t size) {                                                 \
        return ::engine::SlabPool<sizeof(Class), alignof(Class)>::Take(size);                \
    }                                                                                        \
    static void operator delete(void* p, size_t size) {                                      \
        ::engine::SlabPool<sizeof(Class), alignof(Class)>::Give(p, size);                    \
    }
