#pragma once

#include <vector>

#include "pawns/ZBTeamStats.h"

// The level visit's statistics: one entry per team, and the rounds played.
struct ZBGameStats {
    std::vector<ZBTeamStats> teamStats;
    int numRounds = 0;
};
