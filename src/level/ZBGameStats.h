#pragma once

#include <vector>

#include "pawns/ZBFaction.h"
#include "pawns/ZBTeamStats.h"

// What started the last end of a round.
enum class ZBEndCause { None, EndGameButton, AutomaticStarCondition, StarConditions };

// The level visit's statistics: one entry per team, the rounds played and the last end's result.
struct ZBGameStats {
    // A star condition as the last end judged it, when it counted the stars.
    struct EndCondition {
        float current = 0.0f;
        float target = 0.0f;
        bool held = false;
    };

    std::vector<ZBTeamStats> teamStats;
    int numRounds = 0;
    bool victory = false;           // team 0 had the pawns needed at the last end
    int earnedStars = 0;            // of the last won end: 1 + the star conditions that held
    int cumulativePawnsAtGoal = 0;  // the level record's, after the last end
    ZBEndCause endCause = ZBEndCause::None;
    std::vector<EndCondition> endConditions;  // of the last end, in the end-game rule's order

    // The first team of that faction, or null.
    ZBTeamStats* GetStatsTeam(ZBFaction faction) {
        for (ZBTeamStats& stats : teamStats)
            if (stats.faction == faction) return &stats;
        return nullptr;
    }
};
