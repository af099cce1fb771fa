#pragma once

#include <cstdint>
#include <iterator>
#include <string>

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

// The kind's enumerator name, as logs and designers write it.
inline std::string PawnTypeName(ZBPawnType type) {
    static constexpr const char* names[] = {
        "Invalid",        "PawnWarrior",  "PawnTank",         "PawnSpear",        "PawnBow",
        "PawnClimber",    "PawnBasic",    "PawnBomber",       "PawnShieldBearer", "PawnBuilder",
        "PawnTimeSlower", "pawnBrute",    "PawnGloomBro",     "PawnLightBearer",  "PawnGorgon",
        "PawnSkeleton",   "PawnGoblin",   "PawnFootman",      "PawnExorcist",     "PawnMirrorBearer",
        "PawnCaronte",    "PawnGolfer",   "PawnSpectralForm", "PawnLightningRod",
    };
    static_assert(std::size(names) == static_cast<size_t>(ZBPawnType::COUNT));
    const auto i = static_cast<size_t>(type);
    if (i < std::size(names)) return names[i];
    return type == ZBPawnType::Monster ? "Monster" : std::to_string(static_cast<int32_t>(type));
}
