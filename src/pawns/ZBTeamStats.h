#pragma once

#include <cstdint>
#include <vector>

// Per-team round counters. The per-step counts are recounted from all pawns every step;
// the accumulated ones are zeroed by a full reset at round start.
struct ZBTeamStats {
    int32_t faction = 0;
    int32_t pawnsInPlay = 0;
    int32_t pawnsAlive = 0;
    int32_t pawnsAtGoal = 0;
    int32_t deaths = 0;
    // The distinct run indices of the team's spawners, in registry order; kept for the level.
    std::vector<int32_t> spawnersUniqueRunIds;

    explicit ZBTeamStats(int32_t teamFaction = 0) : faction(teamFaction) {}

    // With full, the counters that accumulate over the round are cleared too.
    void Reset(bool full) {
        pawnsInPlay = pawnsAlive = pawnsAtGoal = 0;
        if (full) deaths = 0;
    }
};
