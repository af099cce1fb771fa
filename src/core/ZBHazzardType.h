#pragma once

#include <cstdint>

// The kinds of physics hazard, stored as their numbers; the quests count shield blocks by it.
enum class ZBHazzardType : int32_t {
    none = 0,
    Pendulum = 1,
    Cannonball = 2,
    RollingCrusher = 3,
    Cannon = 4,
    TrapSpikes = 5,
    PushableBox = 6,
};
