#pragma once

#include <cstdint>

// Spell kinds are numbered by the spell side; the opaque declaration keeps this record free
// of the pawn headers.
enum class ZBTypeSpells : int32_t;

// One spell type's score in the round.
struct ZBSpellsScores {
    ZBTypeSpells typeSpell{};
    int32_t score = 0;
};
