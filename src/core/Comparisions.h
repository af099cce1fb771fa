#pragma once

#include <cstdint>

// Kinds of comparison a designer picks for a condition (quest goals, level checks).
// Stored in data as the number; the spelling is the data's own.
enum class Comparisions : int32_t {
    Equals = 0,
    GreaterThan = 1,
    LessThan = 2,
    GreaterOrEqualThan = 3,
    LessOrEqualThan = 4,
    isDiferentThan = 5,
};
