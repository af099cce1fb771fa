#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pawns/ZBFaction.h"
#include "pawns/ZBTeamStats.h"
#include "profile/ZBLevelCompletion.h"

// What started the last end of a round.
enum class ZBEndCause { None, EndGameButton, AutomaticStarCondition, StarConditions, TooFewPawnsLeft };

// Why a round was lost, as entries of the "Endgame" strings table the defeat screen shows.
inline constexpr std::string_view kDefeatTooFewAtGoal = "DEFEAT_TOO_FEW";
inline constexpr std::string_view kDefeatTimeUp = "DEFEAT_TIME_UP";
inline constexpr std::string_view kDefeatCannotArrive = "DEFEAT_CANNOT_ARRIVE";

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
    // Of a lost end: an "Endgame" strings entry. Whoever ends a round early sets it before the
    // end saves; the save fills in kDefeatTooFewAtGoal when nobody did. Cleared at round start.
    std::string defeatReason;
    // Of an early end: the counts behind it, in words, for the play report and the log.
    std::string defeatDetail;

    // The last end as the quests count it: pawns at goal summed over the teams, team 0's score.
    ZBLevelCompletion Completion() const {
        ZBLevelCompletion c;
        for (const ZBTeamStats& team : teamStats) {
            if (c.atGoalPerType.size() < team.pawnsAtGoalPerType.size())
                c.atGoalPerType.resize(team.pawnsAtGoalPerType.size());
            for (size_t t = 0; t < team.pawnsAtGoalPerType.size(); ++t) c.atGoalPerType[t] += team.pawnsAtGoalPerType[t];
        }
        c.victory = victory;
        c.earnedStars = earnedStars;
        if (!teamStats.empty()) {
            c.score = teamStats[0].teamTotalScore;
            c.bonus = teamStats[0].teamScoreBonus;
        }
        return c;
    }

    // The first team of that faction, or null.
    ZBTeamStats* GetStatsTeam(ZBFaction faction) {
        for (ZBTeamStats& stats : teamStats)
            if (stats.faction == faction) return &stats;
        return nullptr;
    }
};
