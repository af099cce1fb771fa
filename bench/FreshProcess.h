#pragma once

// Memory figures belong to a process of their own: one that ran other benchmarks first keeps
// their pages, caches and registries, and a child's peak resident set starts from that of the
// process it was started from.
#include <string>
#include <vector>

namespace bench {

// Runs program with args, its output dropped, and returns its peak resident set in
// kilobytes; -1 when it could not run or failed. extraEnv ("NAME=value") is added to this
// process's environment.
long PeakRssKbOf(std::vector<std::string> args, const std::string& extraEnv = {});

// This process's resident set now, in kilobytes; -1 when it cannot be read.
long ResidentKbNow();

}  // namespace bench
