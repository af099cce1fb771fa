#pragma once

#include <cstdint>

// Every score passes the level root's TryToScore under one of these; the game mode's score rule
// says which are active.
enum class ZBScoreType : int32_t {
    PawnOnGoal = 0,
    EspecialPawnAction = 1,
    perSecond = 2,
    spellsCasting = 3,
    EndOfRoundBonus = 4,
    COUNT = 5
};
