#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/SeededRandom.h"
#include "core/ZBCommand.h"
#include "core/ZBRoundState.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"

class ZBGeneralPoolManager;
class ZBLevelContext;
class ZBPawnManager;
class ZBProjectileSystem;
struct ZBBoardHooks;
struct ZBBoardLevel;
struct ZBPawnRules;
struct ZBTeamStats;

// One fixed step of a level: what the simulation acts on, handed down from the level root to
// the registry, the pawns, the AI and the level objects, and what it did, handed back out in
// its events. Code inside the step reads its level through this value, never a global.
struct ZBStep {
    int64_t number = 0;        // the level's step count, this step included
    float deltaTime = 0.0f;    // the fixed step length
    float roundTime = 0.0f;    // simulated time of the round, this step included

    // The round as the step found it; RoundState() is the live one.
    ZBGameState roundState = ZBGameState::GameIntro;
    ZBGameState lastRoundState = ZBGameState::GameIntro;
    bool roundActive = false;  // running, or waiting with a pawn on a way-point
    bool roundWasReset = false;  // the player restarted the round at least once this visit
    bool simulating = false;     // the level root's simulation flag (false in a step run by hand)
    float roundActiveTime = 0.0f;  // simulated time the round was active, before this step
    int rounds = 0;                // rounds played this visit, this one included
    bool hasPlayer = false;        // a player sends the pawns (false in headless fixtures)

    const ZBPawnRules* rules = nullptr;       // the level's game-mode settings the step reads
    ZBStepLevel* level = nullptr;             // the level root's calls the step makes; null without one
    ZBLevelContext* world = nullptr;          // the level's registry, managers and caches
    ZBPawnManager* pawns = nullptr;           // null on a level without pawns
    ZBBoardHooks* board = nullptr;            // the board's calls into other subsystems
    ZBBoardLevel* boardLevel = nullptr;       // the board's builder and surface tiles, for its queries
    ZBGeneralPoolManager* pools = nullptr;    // null without a pool manager
    ZBProjectileSystem* projectiles = nullptr;
    std::vector<ZBTeamStats>* teams = nullptr;  // the round's counters per team; null without stats

    SeededRandom* random = nullptr;  // the level's gameplay generator: the step's only randomness
    std::span<const ZBCommand> commands;  // the player's commands, applied at the step's start
    ZBStepEvents events;

    ZBGameState RoundState() const { return level ? level->RoundState() : roundState; }
    bool Running() const { return RoundState() == ZBGameState::Running; }
    bool Waiting() const { return RoundState() == ZBGameState::Waiting; }
};
