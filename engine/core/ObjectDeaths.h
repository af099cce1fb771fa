#pragma once

#include <cstdint>

namespace engine {

// Objects destroyed so far in the run. While it reads the same no handle anywhere has gone
// stale, so what was worked out from handles found alive still holds.
uint64_t DestroyedObjects();

}  // namespace engine
