#pragma once

// A program run to its end with its output dropped, and what it cost: for benchmarks that
// measure a whole `zb` process.
#include <string>
#include <vector>

namespace bench {

struct ChildCost {
    bool ok = false;       // it ran and exited 0
    double cpuSeconds = 0.0;  // user + system
    long peakRssKb = 0;
};

// extraEnv ("NAME=value") is added to this process's environment.
ChildCost RunChild(std::vector<std::string> args, const std::string& extraEnv = {});

}  // namespace bench
