/*
 * Keeps a rank-sorted list of callbacks and passes them the frame's events.
 */
#include "level/ZBFrameEventReaders.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, ZBFrameEventReaders::Reader>>& Readers() {
    // Built on first use, so a registration from another file's initialiser finds it ready.
    static std::vector<std::pair<int, ZBFrameEventReaders::Reader>> readers;
    return readers;
}

}  // namespace

bool ZBFrameEventReaders::Add(int rank, Reader reader) {
    auto& readers = Readers();
    // Searches past equal ranks, so readers of one rank keep their order of registration.
    const auto at = std::upper_bound(readers.begin(), readers.end(), rank,
                                     [](int r, const std::pair<int, Reader>& entry) { return r < entry.first; });
    readers.insert(at, {rank, reader});
    return true;
}

void ZBFrameEventReaders::ReadAll(const ZBStepEvents& events, ZBGameManager& root) {
    for (const auto& [rank, reader] : Readers()) reader(events, root);
}
