#pragma once

#include <array>
#include <vector>

#include "core/ZBRoundState.h"
#include "level/ZBRoundScores.h"
#include "pawns/ZBPawnRules.h"
#include "level/ZBDrainGoal.h"

class ZBEndOfGameBonusList;

// The level's game-mode settings, one record for the visit: the level root holds it, its
// mode's rules fill it once at the level's start, and every manager reads it from there.
// Defaults are what a level plays by when its mode has no rule of a kind. Its base holds the
// settings read inside the step.
struct ZBLevelRules : ZBPawnRules {
    // Spells.
    bool canApplySpellOnStart = true;
    bool canApplySpellOnRun = true;
    bool canApplySpellOnWayPoint = true;
    int spellCastingPerTypeLimit = 1;
    bool canChangePawnSelectionDuringEspecialPawnRun = false;

    // Spawning.
    int energyCostPerRound = 1;

    // Score, by ZBScoreType; a mode without a score rule scores nothing.
    std::array<bool, static_cast<size_t>(ZBScoreType::COUNT)> activeScoreTypes{};
    int scorePerSecondToAdd = 0;
    std::vector<ZBGameState> validGameStatesForScorePerSeconds;
    bool scorePerSecWaitStateOnlyOnWayPoint = false;

    // End of the round.
    bool automaticEndGame = true;
    int plodletsCountNeededToWin = 0;
    std::vector<ZBStarWinningCondition> winStarCondition;
    ZBDrainGoal drainGoal;
    int killStreakPawnsAmount = 1;
    ZBEndOfGameBonusList* endOfRoundBonuses = nullptr;  // the bonuses judged on the final recount

    // The player's sending and taps.
    bool snapSendAnywhereToTileCenter = false;
    bool canChangeTileGroupByGhost = false;

    // Pawns.
    bool hideUIPawns = false;
};
