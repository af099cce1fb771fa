#pragma once

#include <cstdint>

// How a target died; read by animation and death effects. Stored as numbers in data.
enum class ZBDamageType : int32_t {
    Normal = 0,
    Explote = 1,
    Froze = 2,
    PlayerTap = 3,
    Spooked = 4,
    Roller = 5,
    Spikes = 6,
    PopUp = 7,
    Lightning = 8,
    Trip = 9,
    Pray = 10,
    Fall = 11,
    Shark = 12,
    Sacrifice = 13,
};

// The source of a damage. PawnBomber shares PawnClimber's number on purpose: data written
// with either name reads back the same.
enum class ZBDamageFrom : int32_t {
    Undefined = 0,
    PawnWarrior = 1,
    PawnTank = 2,
    PawnSpear = 3,
    PawnBow = 4,
    PawnClimber = 5,
    PawnBomber = 5,
    PawnBuilder = 6,
    PawnGloomBro = 7,
    Hazard = 8,
    Projectile = 9,
    BurningGround = 10,
    OutYZone = 11,  // fell off the board
    Water = 12,
    Spikes = 13,
    CollisionPawn = 14,
    CollisionOther = 15,
    Roller = 16,
};
