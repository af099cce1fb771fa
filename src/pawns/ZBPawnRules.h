#pragma once

#include <vector>

#include "core/ZBRoundState.h"
#include "pawns/PawnStatScriptableOverride.h"
#include "pawns/ZBPawnNavConfig.h"
#include "pawns/ZBPawnPresets.h"

// The part of the level's game-mode settings that pawns, their AI and the level objects read
// inside the step. ZBLevelRules extends it with the settings only the level root reads.
struct ZBPawnRules {
    // Spawning.
    SpawnTypes spawnType = SpawnTypes::AtRoundStart;
    float spawnTypeDelayBetweenPawns = 1.0f;
    bool limitMaxPawnsAliveAtSameTime = false;
    int maxPawnsAliveAtSameTime = 10000;

    // Score.
    bool pawnScoreNeedsUniquePawns = true;

    // The player's sending.
    bool canSendNormalPawnAnywhere = false;
    bool canSendSpecialPawnAnywhere = false;

    // Pawns.
    bool considerSpellsAsNormalPawns = false;
    bool snapPawnsToGoalOnArrive = false;
    std::vector<PawnStatScriptableOverride> pawnStatsOverride;
    bool specialPawnIgnorePawnsCollision = false;
    PlodlinsNavEntityConfig defaultNavObsTypeForEspecialUnits = PlodlinsNavEntityConfig::ConsiderAsNormalPawn;
    bool defaultPlodletsCollideWithEspecialPawns = false;
    std::vector<ZBPlodlinsCollisionsWithOthersConfigs> navObsTypesPerEspecialPawn;
    bool ignorePawnsPreventFalling = false;

    // The defaults the pawns' presets fall back on: the level's, never read through a global.
    ZBPawnPresets presets;
};
