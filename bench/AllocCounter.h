#pragma once

// The bench binary's counting allocator: every global operator new and delete, and every
// allocation Bullet makes through its own allocator hooks, passes through one set of counters.
// Benchmarks read them with AllocScope around the code they measure.
#include <cstddef>
#include <cstdint>

namespace bench {

struct AllocTotals {
    uint64_t allocations = 0;  // operator new calls and Bullet allocations together
    uint64_t bulletAllocations = 0;
    uint64_t frees = 0;
    uint64_t bytes = 0;  // asked for, summed
};

// The running totals since the process started.
AllocTotals AllocTotalsNow();

// Bytes live on the heap now (as the allocator sizes the blocks), and the most seen since the
// last ResetPeakLiveBytes.
int64_t LiveBytes();
int64_t PeakLiveBytes();
void ResetPeakLiveBytes();

// Counts what happens between its construction (or Restart) and a read.
class AllocScope {
public:
    AllocScope() : start_(AllocTotalsNow()) {}
    void Restart() { start_ = AllocTotalsNow(); }
    AllocTotals Counted() const;
    uint64_t Allocations() const { return Counted().allocations; }

private:
    AllocTotals start_;
};

// Where allocations come from: while on, every counted allocation records its call stack (a
// fixed table, so recording itself allocates nothing). Print writes the sites with the most
// calls, each count divided by per (say, the steps measured), to stderr. For finding sites,
// not for timing: recording a stack costs microseconds.
namespace alloc_sites {
void SetRecording(bool on);
void Clear();
void Print(const char* title, double per, int top = 10);
// True when ZB_BENCH_ALLOC_SITES is set in the environment: benchmarks then record and print
// (its value, when a number, is how many call stacks Print shows).
bool Wanted();
}  // namespace alloc_sites

}  // namespace bench
