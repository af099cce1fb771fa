#pragma once

#include <cstdint>

// Side of a pawn; stored as its number in data (Team::faction holds the same numbers).
enum class ZBFaction : int32_t {
    None = -1,
    Friendly = 0,
    Hostile = 1,
    COUNT = 2,
    Monster = 100001,
};
