/*
 * Reports heap use through a replaceable reader, falling back to glibc's mallinfo2 while none is
 * set.
 */
#include "engine/debug/MemoryStats.h"

#include <malloc.h>

#include <utility>

namespace engine {

namespace {

std::function<MemoryReading()>& Reader() {
    static std::function<MemoryReading()> reader;
    return reader;
}

MemoryReading ReadAllocator() {
    const struct mallinfo2 info = mallinfo2();
    MemoryReading r;
    // Blocks mapped on their own lie outside the arena, so their bytes are added to both sums.
    r.usedBytes = static_cast<int64_t>(info.uordblks + info.hblkhd);
    r.heapBytes = static_cast<int64_t>(info.arena + info.hblkhd);
    return r;
}

}  // namespace

MemoryReading MemoryStats::Read() { return Reader() ? Reader()() : ReadAllocator(); }

void MemoryStats::SetReader(std::function<MemoryReading()> reader) { Reader() = std::move(reader); }

}  // namespace engine
