#pragma once

#include <cstdint>

#include "core/ZBTypeSpells.h"

// One spell type's score in the round.
struct ZBSpellsScores {
    ZBTypeSpells typeSpell = ZBTypeSpells::None;
    int32_t score = 0;
};
