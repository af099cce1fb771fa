#pragma once

#include <cstdint>
#include <vector>

// A finished level visit as the quests count it; the level sums its statistics into it
// (ZBGameStats::Completion).
struct ZBLevelCompletion {
    std::vector<int32_t> atGoalPerType;  // pawns at goal by pawn type, over every team
    bool victory = false;
    int earnedStars = 0;
    int32_t score = 0;  // team 0's total and bonus
    int32_t bonus = 0;
};
