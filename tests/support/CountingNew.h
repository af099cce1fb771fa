#pragma once

// The game tests' global operator new counts its calls, so a test can hold a path to the
// allocations it makes.
#include <cstdint>

namespace zbtest {

// operator new calls since the process started.
uint64_t AllocationsSoFar();

}  // namespace zbtest
