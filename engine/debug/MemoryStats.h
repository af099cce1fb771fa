#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Heap readings for the developer overlays: bytes in use and bytes the heap holds from the
// system. Read from the allocator by default; tests put their own reader in.
struct MemoryReading {
    int64_t usedBytes = 0;
    int64_t heapBytes = 0;
};

class MemoryStats {
public:
    static MemoryReading Read();
    // An empty function goes back to the allocator's numbers.
    static void SetReader(std::function<MemoryReading()> reader);
};

}  // namespace engine
