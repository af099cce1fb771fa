#pragma once

// A program run to its end with its output dropped, and what it cost: for benchmarks that
// measure a whole `zb` process. Memory figures belong to a process of their own: one that ran
// other benchmarks first keeps their pages, caches and registries. The peak resident set is the
// child's own, read at its exit (not ru_maxrss, which counts the starting process's pages too).
#include <string>
#include <vector>

namespace bench {

struct ChildCost {
    bool ok = false;          // it ran and exited 0
    double cpuSeconds = 0.0;  // user + system
    long peakRssKb = 0;
};

// extraEnv ("NAME=value") is added to this process's environment.
ChildCost RunChild(std::vector<std::string> args, const std::string& extraEnv = {});

// The child's peak resident set in kilobytes; -1 when it could not run or failed.
long PeakRssKbOf(std::vector<std::string> args, const std::string& extraEnv = {});

// This process's resident set now, in kilobytes; -1 when it cannot be read.
long ResidentKbNow();

}  // namespace bench
