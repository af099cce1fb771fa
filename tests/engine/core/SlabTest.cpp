#include "engine/core/Slab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Part {
    ZB_SLAB_ALLOCATED(Part)
    virtual ~Part() = default;
    uint64_t payload[40] = {};
};

struct BiggerPart : Part {
    uint64_t more[8] = {};
};

#if defined(__SANITIZE_ADDRESS__)
TEST(SlabPool, MadeOneAfterAnotherTheyLieInOrderAndRefilledLowestFirst) {
    GTEST_SKIP() << "address sanitizer builds use the general heap";
}
#else
// Parts made in pawn order lie in that order within each chunk; where the heap puts a chunk is
// its own affair (in a process that ran other tests, a later chunk may lie lower). After frees
// in any order the next ones take the lowest free places first, so a new crowd is in order again.
TEST(SlabPool, MadeOneAfterAnotherTheyLieInOrderAndRefilledLowestFirst) {
    // Whole chunks, which double from 16: every test here gives back all it takes, so the pool's
    // free places are whole chunks too, and none is left beside the ones freed below.
    const size_t chunks[] = {16, 32, 64};
    std::vector<std::unique_ptr<Part>> parts;
    for (size_t chunk : chunks)
        for (size_t i = 0; i < chunk; ++i) parts.push_back(std::make_unique<Part>());
    size_t from = 0;
    for (size_t chunk : chunks) {
        EXPECT_TRUE(std::is_sorted(parts.begin() + static_cast<std::ptrdiff_t>(from),
                                   parts.begin() + static_cast<std::ptrdiff_t>(from + chunk),
                                   [](const auto& a, const auto& b) { return std::less<>()(a.get(), b.get()); }))
            << "chunk from part " << from;
        from += chunk;
    }

    std::vector<Part*> freed;
    for (int i : {70, 3, 41, 12, 95, 0}) {
        freed.push_back(parts[static_cast<size_t>(i)].get());
        parts[static_cast<size_t>(i)].reset();
    }
    std::sort(freed.begin(), freed.end(), std::less<>());
    std::vector<std::unique_ptr<Part>> again;
    for (size_t i = 0; i < freed.size(); ++i) again.push_back(std::make_unique<Part>());
    for (size_t i = 0; i < freed.size(); ++i) EXPECT_EQ(again[i].get(), freed[i]) << i;
}
#endif

// A derived type of another size is not cut to the pool's size: it lives and dies on the heap.
TEST(SlabPool, ADerivedTypeOfAnotherSizeUsesTheGeneralHeap) {
    std::unique_ptr<Part> bigger = std::make_unique<BiggerPart>();
    static_cast<BiggerPart*>(bigger.get())->more[7] = 7;
    std::unique_ptr<Part> plain = std::make_unique<Part>();
    plain->payload[39] = 1;
    EXPECT_EQ(static_cast<BiggerPart*>(bigger.get())->more[7], 7u);
    bigger.reset();
    plain.reset();
}

}  // namespace
