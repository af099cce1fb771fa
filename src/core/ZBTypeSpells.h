#pragma once

#include <cstdint>

// Which spell a spell definition is; stored as its number in spell data. None is 5, not 0:
// the numbers are the spell definitions' own.
enum class ZBTypeSpells : int32_t {
    Bomber = 0,
    Bridger = 1,
    ShieldBearer = 2,
    Leap = 3,
    GodSpeed = 4,
    None = 5,
    Metal = 6,
    Blink = 7,
    Golfer = 8,
    Gorgon = 9,
    Brute = 10,
    Skeleton = 11,
    Mirror = 12,
    LightningRod = 13,
};
