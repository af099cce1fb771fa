#pragma once

#include <cstdint>
#include <vector>

#include "pawns/ZBFaction.h"
#include "pawns/ZBSpellsScores.h"

// One team's round counters. The per-step ones are zeroed by Reset(false) and recounted from
// all pawns every step by the level root; the cumulative ones and the spell scores survive
// the step and are zeroed only by Reset(true) at round start.
struct ZBTeamStats {
    static constexpr int kPawnTypeCount = 24;  // ZBPawnType::COUNT; indexed by the type's number

    ZBFaction faction = ZBFaction::Friendly;
    int32_t pawnsActive = 0;       // in play
    int32_t pawnsAlive = 0;        // in play and not dead, or unable to die
    int32_t basicPawnsAlive = 0;
    int32_t pawnsAtGoal = 0;       // arrivals, freed pawns included
    // Living pawns outside the goal, at the position of their spawner's run index in
    // spawnersUniqueRunIds.
    std::vector<int32_t> pawnsActivePerSpawnerRunIdx;
    // Distinct run indices of the team's spawners, in registry order; the registry fills it.
    std::vector<int32_t> spawnersUniqueRunIds;
    int32_t survivors = 0;         // living pawns not in the final goal
    std::vector<int32_t> pawnsAtGoalPerType;
    int32_t pawnsStatic = 0;       // living, outside the goal, AI at its goal
    int32_t deadPawns = 0;
    int32_t pawnsRemoved = 0;      // taken out of play neither dead nor home; the pawn manager's count
    int32_t cumulativeDeadPlodlets = 0;  // basic pawns
    int32_t pawnsTurnedIn = 0;
    std::vector<ZBSpellsScores> spellsScores;  // one entry per type, in order of first scoring
    int32_t pawnsScore = 0;
    int32_t scorePerSecond = 0;
    int32_t teamScoreBonus = 0;
    int32_t teamTotalScore = 0;
    int32_t cumulativeSpellsScore = 0;
    int32_t cumulativeDeadSpecialPawns = 0;

    explicit ZBTeamStats(ZBFaction teamFaction = ZBFaction::Friendly) : faction(teamFaction) {}

    // Zeroes the per-step counters and sizes the two per-index arrays; with totalReset the
    // round's cumulative counters and spell scores too (the spell entries themselves stay).
    void Reset(bool totalReset);
    void RegisterSpellScore(ZBTypeSpells spellType, int amount);
    // 0 for a run index the team's spawners do not have.
    int GetPawnsAliveForSpawnerRunIdx(int runIdxToFind) const;
    void GUIDebug() const;
};
