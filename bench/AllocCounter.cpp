// Replaces the global operator new and delete for the whole bench binary, and routes Bullet's
// allocations through the same counters. The counters are relaxed loads and stores, not locked
// read-modify-writes, so counting costs a step next to nothing; they are exact while one thread
// allocates, as the game and these benchmarks do.
#include "AllocCounter.h"

#include <dlfcn.h>
#include <unistd.h>
#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

namespace {

// Constant-initialised, as are the counters below, so an operator new called from another file's
// static initialiser already finds them ready.
std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gBulletAllocations{0};
std::atomic<uint64_t> gFrees{0};
std::atomic<uint64_t> gBytes{0};
// Counts usable block sizes, while gBytes sums requested sizes, so the two do not compare
// directly. Signed because CountFree adds a negative amount.
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};

template <class T> void Add(std::atomic<T>& counter, T amount) {
    counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
}

[[gnu::noinline]] void RecordSite();

// Expects a non-null block that was just allocated. A request for 0 bytes adds one allocation and
// 0 to gBytes, yet still raises gLive by the block's usable size.
void CountAlloc(void* p, size_t size) {
    RecordSite();
    Add<uint64_t>(gAllocations, 1);
    Add<uint64_t>(gBytes, size);
    const int64_t live = gLive.load(std::memory_order_relaxed) + static_cast<int64_t>(malloc_usable_size(p));
    gLive.store(live, std::memory_order_relaxed);
    if (live > gPeak.load(std::memory_order_relaxed)) gPeak.store(live, std::memory_order_relaxed);
}

// Must run before the block is released, because the size is read from the block itself. That is
// the same figure CountAlloc added, so an allocation and its free cancel out in gLive.
void CountFree(void* p) {
    Add<uint64_t>(gFrees, 1);
    Add<int64_t>(gLive, -static_cast<int64_t>(malloc_usable_size(p)));
}

// The recorded call stacks, in a fixed open-addressed table.
// The allocator's own frames are dropped when printed, as inlining decides how many there are.
constexpr int kSiteFrames = 16;
// backtrace lists RecordSite itself first; noinline keeps that a real frame, so dropping exactly
// one stays right.
constexpr int kSkippedFrames = 1;  // the recorder
// Must stay a power of two: the mask kSiteSlots - 1 stands in for a modulo, both for the first
// slot and for the wrap from slot 16383 to 0.
constexpr size_t kSiteSlots = 1 << 14;
// One distinct call stack, innermost frame first. Only the first depth entries of frames mean
// anything, and count == 0 marks the slot as empty.
struct Site {
    void* frames[kSiteFrames];
    int depth;
    uint64_t count;
};
Site gSites[kSiteSlots];
bool gRecording = false;
// Stops recursion: an operator new reached while a stack is being taken would come back into
// RecordSite. Such an allocation is still counted, but its stack is not recorded.
bool gInRecorder = false;
uint64_t gSitesDropped = 0;

// Finds the current stack in gSites and raises its count, or claims an empty slot for it. The hash
// only picks where to start looking; the frame comparison decides whether two stacks are the same.
[[gnu::noinline]] void RecordSite() {
    if (!gRecording || gInRecorder) return;
    gInRecorder = true;
    void* frames[kSiteFrames + kSkippedFrames];
    const int got = backtrace(frames, kSiteFrames + kSkippedFrames);
    // With 17 frames returned, depth is 16 and mine starts at frames[1]. With none returned, depth
    // is 0 and mine stays at frames[0], so nothing is read past what backtrace filled in.
    const int depth = std::max(0, got - kSkippedFrames);
    void* const* mine = frames + (got - depth);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(mine[i])) * 1099511628211ull;
    size_t slot = hash & (kSiteSlots - 1);
    for (size_t probes = 0; probes < kSiteSlots; ++probes, slot = (slot + 1) & (kSiteSlots - 1)) {
        Site& site = gSites[slot];
        // An empty slot proves the stack is not in the table: entries are never removed singly,
        // only all at once by Clear, so a probe chain has no gaps.
        if (site.count == 0) {
            std::memcpy(site.frames, mine, sizeof(void*) * static_cast<size_t>(depth));
            site.depth = depth;
            site.count = 1;
            break;
        }
        if (site.depth == depth && std::memcmp(site.frames, mine, sizeof(void*) * static_cast<size_t>(depth)) == 0) {
            ++site.count;
            break;
        }
        // Reached on the last probe only, when every slot holds some other stack. It counts
        // allocations, so one stack that finds no room adds to it each time.
        if (probes + 1 == kSiteSlots) ++gSitesDropped;
    }
    gInRecorder = false;
}

// Asks for at least one byte, so a zero-size request still gets a distinct non-null pointer. A
// failed malloc returns null and leaves the counters alone.
void* Allocate(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (p) CountAlloc(p, size);
    return p;
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    void* p = nullptr;
    // posix_memalign accepts only alignments that are a power of two and a multiple of the pointer
    // size. With 8-byte pointers, a request for 4 is raised to 8, while 64 passes unchanged.
    const size_t a = static_cast<size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<size_t>(align);
    if (posix_memalign(&p, a, size ? size : 1) != 0) return nullptr;
    CountAlloc(p, size);
    return p;
}

// Serves plain and aligned blocks alike, since memory from posix_memalign is also released with
// free. Null is ignored and not counted as a free.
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

// Each Bullet allocation raises both counters, so gBulletAllocations is a part of gAllocations: 3
// operator new calls and 2 Bullet blocks give 5 and 2.
void* BulletAlloc(size_t size) {
    Add<uint64_t>(gBulletAllocations, 1);
    return Allocate(size);
}

// Before any Bullet object exists, so every block Bullet frees was counted when it came.
const bool gBulletHooked = [] {
    // The two functions belong together: blocks from BulletAlloc come back through Free, so a
    // change to how one obtains memory must be matched in the other.
    btAlignedAllocSetCustom(BulletAlloc, Free);
    return true;
}();

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
// The nothrow forms call Allocate directly and pass its null on; throwing from a noexcept function
// would end the process.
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

// Every delete form ends in Free, which needs neither the size nor the alignment passed to it, as
// the block's size comes from malloc_usable_size.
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
    // Filled in by position, so the order must match the fields of AllocTotals; all four are
    // uint64_t, and a swap would compile silently.
    return {gAllocations.load(std::memory_order_relaxed), gBulletAllocations.load(std::memory_order_relaxed),
            gFrees.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed)};
}

int64_t LiveBytes() { return gLive.load(std::memory_order_relaxed); }
int64_t PeakLiveBytes() { return gPeak.load(std::memory_order_relaxed); }
// Starts again from the current live size, not from zero, so the peak is not below what is already
// on the heap.
void ResetPeakLiveBytes() { gPeak.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed); }

// Leaves start_ alone, so repeated reads all measure from the same point: a start of 100
// allocations gives 30 at 130 and 50 at 150.
AllocTotals AllocScope::Counted() const {
    const AllocTotals now = AllocTotalsNow();
    return {now.allocations - start_.allocations, now.bulletAllocations - start_.bulletAllocations,
            now.frees - start_.frees, now.bytes - start_.bytes};
}

namespace alloc_sites {

void SetRecording(bool on) {
    if (on) {
        // backtrace loads its unwinder on first use, which allocates: do that outside the record.
        void* frames[2];
        backtrace(frames, 2);
    }
    // Set last, after the warm-up call above, so that turning recording on does not record the
    // unwinder's loading.
    gRecording = on;
}

void Clear() {
    // Zeroing count is enough to empty a slot; the old frames and depth are overwritten when
    // RecordSite claims it again.
    for (Site& site : gSites) site.count = 0;
    gSitesDropped = 0;
}

// Only presence matters here: a value of 0 or plain text still turns recording on, and Print then
// keeps its top argument.
bool Wanted() { return std::getenv("ZB_BENCH_ALLOC_SITES") != nullptr; }

namespace {

// "function at file:line" for each address of this binary, through addr2line; addresses
// in shared libraries are named by the library.
std::vector<std::string> Describe(const std::vector<void*>& addresses) {
    std::vector<std::string> names(addresses.size());
    // The process id is written out because the command runs in a child process, where
    // /proc/self/exe would name that child's program instead of this one.
    std::string command = "addr2line -Cfpi -e /proc/" + std::to_string(::getpid()) + "/exe";
    // Maps addr2line's answers back to addresses. If address 1 of 0, 1, 2 lies in a shared
    // library, asked is {0, 2} and the second answer goes to names[2].
    std::vector<size_t> asked;
    for (size_t i = 0; i < addresses.size(); ++i) {
        Dl_info info{};
        if (!dladdr(addresses[i], &info) || !info.dli_fname) {
            names[i] = "?";
            continue;
        }
        // The return address points after the call; one byte back lands inside it.
        const uintptr_t offset = reinterpret_cast<uintptr_t>(addresses[i]) - 1 - reinterpret_cast<uintptr_t>(info.dli_fbase);
        const std::string file = info.dli_fname;
        const bool self = file.find("zb_bench") != std::string::npos;
        if (!self) {
            // dladdr gives the raw symbol name, so C++ functions in libraries appear mangled here;
            // Print's allocator filter therefore also matches _Z names.
            names[i] = (info.dli_sname ? std::string(info.dli_sname) : std::string("?")) + " in " + file;
            continue;
        }
        char hex[32];
        std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<size_t>(offset));
        command += hex;
        asked.push_back(i);
    }
    if (asked.empty()) return names;
    // If the pipe cannot be opened, the asked entries stay empty strings and the rest keep their
    // names.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char* line = nullptr;
        size_t capacity = 0;
        size_t k = 0;
        // -i prints inlined frames on extra lines starting with " (inlined by)"; keep the first
        // (innermost) line of each address and append the rest.
        while (getline(&line, &capacity, pipe) >= 0) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text.rfind(" (inlined by)", 0) == 0) {
                // k has already moved past the address being described, so its inlined frames
                // belong to asked[k - 1].
                if (k > 0) names[asked[k - 1]] += "\n        " + text;
                continue;
            }
            if (k < asked.size()) names[asked[k++]] = text;
        }
        // getline allocates and grows this one buffer with malloc, so it is released once with
        // free, after the loop.
        std::free(line);
        pclose(pipe);
    }
    return names;
}

}  // namespace

// The innermost line of a described frame that is in the game's or the engine's own source,
// or empty.
std::string OwnLine(const std::string& described) {
    size_t at = 0;
    while (at < described.size()) {
        size_t end = described.find('\n', at);
        if (end == std::string::npos) end = described.size();
        const std::string line = described.substr(at, end - at);
        if ((line.find("/src/") != std::string::npos || line.find("/engine/") != std::string::npos) &&
            line.find("/usr/") == std::string::npos) {
            const size_t from = line.find_first_not_of(' ');
            std::string own = line.substr(from == std::string::npos ? 0 : from);
            // Drops the 13-character prefix, so a line reads the same whether or not it was
            // inlined, and Print can merge the counts: "(inlined by) f at /x/src/a.cpp:12" becomes
            // "f at /x/src/a.cpp:12".
            if (own.rfind("(inlined by) ", 0) == 0) own = own.substr(13);
            return own;
        }
        at = end + 1;
    }
    return {};
}

void Print(const char* title, double per, int top) {
    // ZB_BENCH_ALLOC_SITES=N shows N stacks.
    if (const char* wanted = std::getenv("ZB_BENCH_ALLOC_SITES"); wanted && std::atoi(wanted) > 0)
        top = std::atoi(wanted);
    const bool was = gRecording;
    // Print allocates strings and vectors of its own; recording them would change gSites while
    // sites points into it.
    gRecording = false;
    std::vector<const Site*> sites;
    uint64_t total = 0;
    for (const Site& site : gSites)
        if (site.count) {
            sites.push_back(&site);
            total += site.count;
        }
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    std::vector<void*> addresses;
    for (const Site* site : sites) addresses.insert(addresses.end(), site->frames, site->frames + site->depth);
    // Sorted and made unique so each address is resolved once, however many stacks share it, and
    // so that name can find it by binary search.
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::vector<std::string> names = Describe(addresses);
    // The counting allocator's frames and the allocation functions it stands behind.
    auto allocatorFrame = [](const std::string& described) {
        return described.find("AllocCounter.cpp") != std::string::npos || described.rfind("operator new", 0) == 0 ||
               described.rfind("btAlignedAlloc", 0) == 0 || described.rfind("_Z14btAlignedAlloc", 0) == 0 ||
               described.rfind("_Z21btAlignedAllocInternal", 0) == 0;
    };
    // Only for addresses taken from the recorded stacks: lower_bound then lands on an exact match,
    // and its index is also the index into names.
    auto name = [&](void* address) -> const std::string& {
        return names[static_cast<size_t>(std::lower_bound(addresses.begin(), addresses.end(), address) - addresses.begin())];
    };

    // Each stack goes to its innermost line in our own source: the call that allocates.
    std::vector<std::pair<std::string, uint64_t>> byLine;
    for (const Site* site : sites) {
        std::string line = "(no frame in our source)";
        for (int i = 0; i < site->depth; ++i)
            if (std::string own = OwnLine(name(site->frames[i])); !own.empty() && !allocatorFrame(own)) {
                line = own;
                break;
            }
        // Stacks that reach the same line by different callers are merged: counts of 30 and 12
        // become one entry of 42.
        auto it = std::find_if(byLine.begin(), byLine.end(), [&](const auto& e) { return e.first == line; });
        if (it == byLine.end()) byLine.emplace_back(line, site->count);
        else it->second += site->count;
    }
    std::sort(byLine.begin(), byLine.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // total covers recorded stacks only, so allocations in gSitesDropped are missing from this
    // rate. 600 recorded over a per of 200 prints 3.00.
    std::fprintf(stderr, "\n== allocation sites: %s (%.2f allocations per unit)\n", title,
                 static_cast<double>(total) / per);
    std::fprintf(stderr, "-- by the allocating line in our source\n");
    for (const auto& [line, count] : byLine)
        std::fprintf(stderr, "%8.2f  %s\n", static_cast<double>(count) / per, line.c_str());
    std::fprintf(stderr, "-- the %d most frequent call stacks\n", top);
    for (size_t k = 0; k < sites.size() && k < static_cast<size_t>(top); ++k) {
        std::fprintf(stderr, "%8.2f per unit\n", static_cast<double>(sites[k]->count) / per);
        for (int i = 0; i < sites[k]->depth; ++i)
            if (const std::string& n = name(sites[k]->frames[i]); !allocatorFrame(n))
                std::fprintf(stderr, "      %s\n", n.c_str());
    }
    if (gSitesDropped) std::fprintf(stderr, "(%llu allocations not recorded: the table was full)\n",
                                    static_cast<unsigned long long>(gSitesDropped));
    // Puts back the caller's setting. The table is not cleared, so later recording adds to the
    // same counts until Clear is called.
    gRecording = was;
}

}  // namespace alloc_sites

}  // namespace bench
