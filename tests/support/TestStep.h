#pragma once

#include "core/ZBStep.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawnRules.h"

namespace zbtest {

// The step value a test hands to a FixedTick it calls by hand: the live root's when a test
// made one, else one read from the current level's context with default rules. One value per
// process, its events emptied at each call.
inline ZBStep& Step(float deltaTime) {
    static ZBStep step;
    static const ZBPawnRules defaults;
    if (ZBGameManager* gm = ZBGameManager::Instance()) {
        step = gm->MakeStep(deltaTime);
        return step;
    }
    ZBLevelContext& level = ZBLevelContext::Current();
    step = ZBStep{};
    step.deltaTime = deltaTime;
    step.rules = &defaults;
    step.world = &level;
    step.pawns = level.pawnManager;
    step.board = &level.boardHooks;
    step.boardLevel = &level;
    step.pools = level.poolManager;
    step.projectiles = &level.projectiles;
    step.random = &level.rng;
    return step;
}

}  // namespace zbtest
