#pragma once

#include <cstdint>

#include "engine/random/Random.h"

// The effects' own generator: gameplay shares engine::Random in places, so an effect's draw
// there would shift gameplay's sequence. Fixed seed, so a replay shows the same effects.
class ZBEffectsRandom {
public:
    static engine::RandomStream& Stream() {
        static engine::RandomStream stream(0xeff3c75u);
        return stream;
    }
};
