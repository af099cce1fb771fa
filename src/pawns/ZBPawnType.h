#pragma once

#include <cstdint>

// Kinds of pawn; stored as their numbers in level data and spell assets. A basic pawn is a
// PawnBasic, every other kind is a special pawn.
enum class ZBPawnType : int32_t {
    Invalid = 0,
    PawnWarrior = 1,
    PawnTank = 2,
    PawnSpear = 3,
    PawnBow = 4,
    PawnClimber = 5,
    PawnBasic = 6,
    PawnBomber = 7,
    PawnShieldBearer = 8,
    PawnBuilder = 9,
    PawnTimeSlower = 10,
    pawnBrute = 11,
    PawnGloomBro = 12,
    PawnLightBearer = 13,
    PawnGorgon = 14,
    PawnSkeleton = 15,
    PawnGoblin = 16,
    PawnFootman = 17,
    PawnExorcist = 18,
    PawnMirrorBearer = 19,
    PawnCaronte = 20,
    PawnGolfer = 21,
    PawnSpectralForm = 22,
    PawnLightningRod = 23,
    COUNT = 24,
    Monster = 1000001,
};
